#pragma once

#include "core/util/math.h"

/// Where a point of the physics frame shows under the renderer's current view and projection: x and y in client
/// pixels, and as z its depth in view space, which is negative behind the camera. All zero without a device.
Vec3 ProjectToScreen(const Vec3& point);
