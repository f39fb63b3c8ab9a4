#pragma once

#include "physics/engine/geoms/zyn_geom.h"

/// A sphere about the geom's position. Of a scale it takes only the x component.
class ZynGeomSphere final : public ZynGeom {
public:
    explicit ZynGeomSphere(float radius) : radius_(radius) {}

    GeomClass GetClass() const override { return GeomClass::Sphere; }
    float BoundingRadius() const override { return GetRadius(); }

    float GetRadius() const { return radius_ * Scale().x; }
    float UnscaledRadius() const { return radius_; }

private:
    GeomBounds ComputeBounds() const override {
        const float radius = GetRadius();
        return GeomBounds::Around(Position(), {radius, radius, radius});
    }

    float radius_;
};
