#pragma once

#include <array>

#include "core/util/math.h"

/// The points p with normal . p + d = 0. The normal has unit length.
struct PhysPlane {
    Vec3 normal{};
    float d = 0.0f;

    static PhysPlane Through(const Vec3& point, const Vec3& normal) { return {normal, -Dot(normal, point)}; }

    /// Positive on the side that the normal points to.
    float Distance(const Vec3& point) const { return Dot(normal, point) + d; }
    PhysPlane Reversed() const { return {-normal, -d}; }
};

/// Zero for a triangle without area.
inline Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    return Normalized(Cross(b - a, c - b));
}

/// A triangle of a convex solid, with its plane and its prism: all that lies straight above and below it.
struct ConvexFace {
    ConvexFace() = default;
    ConvexFace(const Vec3& a, const Vec3& b, const Vec3& c)
        : corners{a, b, c}, plane(PhysPlane::Through(a, TriangleNormal(a, b, c))) {
        for (int k = 0; k < 3; ++k) {
            sides[k] = PhysPlane::Through(corners[k], Normalized(Cross(plane.normal, EdgeEnd(k) - corners[k])));
        }
    }

    /// Edge k runs from corner k to this one.
    const Vec3& EdgeEnd(int k) const { return corners[(k + 1) % 3]; }
    bool HasArea() const { return plane.normal != Vec3{}; }

    /// Bit k is set if the point lies outside the prism at edge k.
    unsigned Outcode(const Vec3& point) const {
        unsigned code = 0;
        for (int k = 0; k < 3; ++k) code |= static_cast<unsigned>(sides[k].Distance(point) < 0.0f) << k;
        return code;
    }

    std::array<Vec3, 3> corners;
    PhysPlane plane;                 ///< Faces out of the solid.
    std::array<PhysPlane, 3> sides;  ///< One through each edge, facing into the prism.
};
