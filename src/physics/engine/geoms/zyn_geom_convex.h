#pragma once

#include <span>

#include "physics/engine/geoms/convex_face.h"
#include "physics/engine/geoms/zyn_geom.h"

struct ConvexPiece;

/// One convex piece of a collision surface. The geom's position is the piece's centre.
class ZynGeomConvex final : public ZynGeom {
public:
    GeomClass GetClass() const override { return GeomClass::Convex; }
    float BoundingRadius() const override { return radius_; }

    /// The piece outlives the geom and does not change.
    void SetPiece(const ConvexPiece& piece);

    /// Not scaled.
    std::span<const Vec3> Vertices() const;
    /// The piece's triangles that have an area, in their order, scaled, in the geom's axes.
    std::span<const ConvexFace> Faces() const { return faces_; }

private:
    GeomBounds ComputeBounds() const override;
    void ScaleChanged() override;

    const ConvexPiece* piece_ = nullptr;
    float radius_ = 0.0f;
    ArrayBase<ConvexFace> faces_;
};
