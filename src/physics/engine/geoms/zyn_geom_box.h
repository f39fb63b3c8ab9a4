#pragma once

#include <cmath>

#include "physics/engine/geoms/zyn_geom.h"

/// A box about the geom's position, along the geom's axes. It ignores a scale.
class ZynGeomBox final : public ZynGeom {
public:
    /// Full lengths.
    explicit ZynGeomBox(const Vec3& sides) : sides_(sides) {}

    GeomClass GetClass() const override { return GeomClass::Box; }

    const Vec3& Sides() const { return sides_; }
    Vec3 HalfSides() const { return sides_ * 0.5f; }

    /// How far the box reaches from its centre along a unit direction of the world.
    float ReachAlong(const Vec3& direction) const {
        const Vec3 local = InverseRotate(Rotation(), direction);
        return 0.5f * Dot({std::abs(local.x), std::abs(local.y), std::abs(local.z)}, sides_);
    }

private:
    GeomBounds ComputeBounds() const override {
        return GeomBounds::Around(Position(),
                                  {ReachAlong(kUnitAxes[0]), ReachAlong(kUnitAxes[1]), ReachAlong(kUnitAxes[2])});
    }

    Vec3 sides_;
};
