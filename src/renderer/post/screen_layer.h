#pragma once

#include <cstdint>

#include "core/util/math.h"

enum class ScreenLayerKind : std::uint32_t { TravellingRings = 0, RingAtPoint = 1 };

/// A short-lived ring in the world that shows the picture behind it displaced, like a shock wave.
struct ScreenLayer {
    Vec3 startCentre;  ///< Of a ring at a point: that point.
    Vec3 startAxis;
    Vec3 endCentre;
    Vec3 endAxis;
    float size = 0;  ///< The radius of a ring at a point.
    float time = 0;  ///< Seconds, like `lifetime`.
    float lifetime = 0;
    ScreenLayerKind kind = ScreenLayerKind::TravellingRings;
};

/// Draws with the current camera, states and texture, which is to be a picture of the screen.
void DrawLayer(const ScreenLayer& layer);
