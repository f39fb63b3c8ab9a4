#pragma once

#include "physics/engine/geoms/convex_face.h"
#include "physics/engine/geoms/zyn_geom.h"

// The colliders know these two shapes, but no physics object is made of them.

/// All points within `radius` of a segment that runs through the geom's position along its z axis.
class ZynGeomCapsule final : public ZynGeom {
public:
    ZynGeomCapsule(float radius, float length) : radius_(radius), length_(length) {}

    GeomClass GetClass() const override { return GeomClass::Capsule; }

    float Radius() const { return radius_; }
    float HalfLength() const { return 0.5f * length_; }
    Vec3 Axis() const { return Rotation().Column(2); }

private:
    GeomBounds ComputeBounds() const override {
        const Vec3 end = Axis() * HalfLength();
        return GeomBounds::Around(Position(),
                                  {std::abs(end.x) + radius_, std::abs(end.y) + radius_, std::abs(end.z) + radius_});
    }

    float radius_;
    float length_;
};

/// The half space normal . p <= offset, in world coordinates whatever the geom's pose.
class ZynGeomPlane final : public ZynGeom {
public:
    ZynGeomPlane(const Vec3& normal, float offset) : plane_{normal, -offset} {}

    GeomClass GetClass() const override { return GeomClass::Plane; }

    const Vec3& Normal() const { return plane_.normal; }
    float DepthOf(const Vec3& point) const { return -plane_.Distance(point); }

private:
    GeomBounds ComputeBounds() const override {
        return GeomBounds::Around({}, {kPhysInfinity, kPhysInfinity, kPhysInfinity});
    }

    PhysPlane plane_;
};
