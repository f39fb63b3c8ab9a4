#include "physics/engine/geoms/zyn_geom_convex.h"

#include <algorithm>

#include "physics/surface/convex_surface.h"

namespace {

/// From this many vertices on, the corners of the piece's own box stand in for them when the bounds are computed.
constexpr std::size_t kManyVertices = 48;

}  // namespace

void ZynGeomConvex::SetPiece(const ConvexPiece& piece) {
    piece_ = &piece;
    ScaleChanged();
}

std::span<const Vec3> ZynGeomConvex::Vertices() const {
    return piece_ ? piece_->vertices : std::span<const Vec3>();
}

void ZynGeomConvex::ScaleChanged() {
    if (!piece_) return;
    const auto scaled = [this](std::size_t vertex) { return Times(piece_->vertices[vertex], Scale()); };

    radius_ = 0.0f;
    for (std::size_t i = 0; i < piece_->vertices.size(); ++i) radius_ = std::max(radius_, Vec3LengthD(scaled(i)));

    faces_.Clear();
    for (const auto& [a, b, c] : piece_->triangles) {
        const ConvexFace face(scaled(a), scaled(b), scaled(c));
        if (face.HasArea()) faces_.PushBack(face);
    }
    SetOffsetPosition(Times(piece_->center, Scale()));
}

GeomBounds ZynGeomConvex::ComputeBounds() const {
    GeomBounds bounds = GeomBounds::Around({}, -Vec3{kPhysInfinity, kPhysInfinity, kPhysInfinity});
    const auto widen = [&](const Vec3& vertex) {
        const Vec3 p = Transform().ToWorld(Times(vertex, Scale()));
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    };

    if (Vertices().size() < kManyVertices) {
        for (const Vec3& vertex : Vertices()) widen(vertex);
    } else {
        const Vec3& low = piece_->boxMin;
        const Vec3& high = piece_->boxMax;
        for (int i = 0; i < 8; ++i) widen({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
    }
    return bounds;
}
