#pragma once

#include "core/util/math.h"

class ZynGeom;

/// A point at which two geoms touch, in world coordinates.
struct ContactGeom {
    Vec3 position{};
    /// Of unit length, from geom 2 towards geom 1: moving geom 1 along it by `depth` parts the two.
    Vec3 normal{};
    float depth = 0.0f;
    ZynGeom* geom1 = nullptr;
    ZynGeom* geom2 = nullptr;
};
