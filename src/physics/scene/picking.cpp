#include "physics/scene/picking.h"

#include <array>

#include "physics/engine/colliders/polygon_clipping.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

using Quad = std::array<Vec3, 4>;

/// Corners as `AgBounds` numbers them, in the order that makes (b - a) x (c - b) point out of the box.
constexpr int kBoxFaces[6][4] = {{2, 3, 1, 0}, {3, 7, 5, 1}, {7, 6, 4, 5}, {6, 2, 0, 4}, {6, 7, 3, 2}, {0, 1, 5, 4}};

/// Only a segment that comes from the front hits; the edges count as inside.
std::optional<RayHit> EnterFace(const Quad& face, const Vec3& start, const Vec3& direction) {
    const Vec3 normal = TriangleNormal(face[0], face[1], face[2]);
    const auto hit = RayPlaneIntersect(start, direction, PhysPlane::Through(face[0], normal));
    if (!hit || !(hit->fraction >= 0.0f && hit->fraction <= 1.0f)) return std::nullopt;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Vec3 edge = face[(i + 1) % face.size()] - face[i];
        if (Dot(Cross(edge, start - face[i]), direction) > 0.0f) return std::nullopt;
    }
    return hit;
}

}  // namespace

PickRay ComputePickRay(float x, float y) {
    const Mat4 screenToWorld = Inverse(agGetViewMatrix() * agState().projection);
    PickRay ray;
    TransformCoord(ray.nearPoint, {x, y, 0.0f}, screenToWorld);
    TransformCoord(ray.farPoint, {x, y, 1.0f}, screenToWorld);
    return ray;
}

std::optional<Vec3> PickPointOnViewPlane(const PickRay& ray, const Vec3& planePoint) {
    const PhysPlane plane = PhysPlane::Through(planePoint, agGetViewMatrix().Column(2).Xyz());
    const auto hit = RayPlaneIntersect(ray.nearPoint, ray.farPoint - ray.nearPoint, plane);
    return hit ? std::optional(hit->point) : std::nullopt;
}

std::optional<RayHit> RayPlaneIntersect(const Vec3& origin, const Vec3& direction, const PhysPlane& plane) {
    const std::optional<float> t = RayPlaneIntersection(origin, direction, plane);
    return t ? std::optional(RayHit{origin + *t * direction, *t}) : std::nullopt;
}

std::optional<RayHit> RayTestModel(const AgModel& model, const Vec3& start, const Vec3& end) {
    RayHit nearest{.fraction = 1.0f};
    for (const AgMeshObject* mesh : model.meshes) {
        if (!mesh->node || !mesh->record) continue;
        const auto corner = [&](int i) { return TransformPoint(mesh->record->bounds.Corner(i), mesh->node->world); };
        for (const auto& [a, b, c, d] : kBoxFaces) {
            const auto hit = EnterFace({corner(a), corner(b), corner(c), corner(d)}, start, end - start);
            if (hit && hit->fraction < nearest.fraction) nearest = *hit;
        }
    }
    return nearest.fraction < 1.0f ? std::optional(nearest) : std::nullopt;
}
