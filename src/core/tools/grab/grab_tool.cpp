#include "core/tools/grab/grab_tool.h"

#include <cmath>

#include "physics/engine/bodies/zyn_body.h"

namespace {

/// Force for each unit of distance and of mass.
constexpr float kSpringStiffness = 200.0f;

Vec3 DirectionOf(const PickRay& ray) {
    return Normalized(ray.farPoint - ray.nearPoint);
}

SimplexElement* NearestSimplex(const PickRay& ray, const ElementContainer& container) {
    SimplexElement* nearest = nullptr;
    float fraction = 1.0f;
    for (const auto& object : container.Objects()) {
        const std::optional<SimplexHit> hit = object->PickNearest(ray.nearPoint, ray.farPoint);
        if (hit && hit->fraction < fraction) {
            nearest = hit->simplex;
            fraction = hit->fraction;
        }
    }
    return nearest;
}

}  // namespace

void GrabTool::Pick(GrabCursor cursor, const ElementContainer& container) {
    const PickRay ray = ComputePickRay(cursor.x, cursor.y);
    SimplexElement* simplex = NearestSimplex(ray, container);
    const Vec3 position = simplex ? simplex->GetPositionPhys() : Vec3{};
    const Vec3 drawnAt = PhysToRenderPosition(position);
    const Vec3 planePoint = PickPointOnViewPlane(ray, drawnAt).value_or(drawnAt);

    currentPoint_ = RenderToPhysPosition(planePoint);
    grabOffset_ = {};
    if (!simplex) return;
    held_ = simplex;
    grabOffset_ = position - currentPoint_;
    pickDistance_ = std::abs(Dot(DirectionOf(ray), planePoint - ray.nearPoint));
}

void GrabTool::Drag(bool leftButtonDown, GrabCursor cursor) {
    if (!leftButtonDown) Release();
    if (!Held()) return;
    const PickRay ray = ComputePickRay(cursor.x, cursor.y);
    currentPoint_ = RenderToPhysPosition(ray.nearPoint + DirectionOf(ray) * pickDistance_);
}

void GrabTool::Throw(const Vec3& from, float speed) {
    if (ZynBody* body = HeldBody()) {
        Vec3 away = body->Pose().position - from;
        Vec3NormalizeChecked(away);
        body->SetLinearVel({});
        body->AddImpulse(away * speed * body->Mass());
    }
    Release();
}

void GrabTool::GrabSpring(float dt) {
    ZynBody* body = HeldBody();
    if (!body) return;
    body->SetLinearVel({});
    body->AddImpulse((grabOffset_ + currentPoint_ - body->Pose().position) * dt * body->Mass() * kSpringStiffness);
}
