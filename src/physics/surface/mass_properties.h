#pragma once

#include <span>

#include "physics/surface/convex_surface.h"

enum class MassMethod { BoundingBox, Volume };

/// Of a solid of even density.
struct MassProperties {
    Vec3 center{};
    /// Per unit mass, about the axes through the centre.
    Vec3 inertia{};
    /// False if the values are an estimate from the bounding box.
    bool fromVolume = false;
};

/// The mass properties of all `pieces` together, each vertex taken plus its piece's centre. The pieces need to be
/// closed but not convex. The volume method falls back on the bounding box if they enclose nothing.
MassProperties ComputeMassProperties(std::span<const ConvexPiece> pieces, MassMethod method);
