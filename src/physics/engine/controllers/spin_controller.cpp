#include "physics/engine/controllers/spin_controller.h"

#include <algorithm>

#include "physics/engine/bodies/zyn_body.h"

void SpinController::SetAxis(const Vec3& axis) {
    axis_ = Body() ? Body()->VectorFromWorld(NormalizedChecked(axis)) : axis;
}

Vec3 SpinController::GetAxis() const {
    return Body() ? Body()->VectorToWorld(axis_) : axis_;
}

void SpinController::SetTarget(float spin) {
    targetSpin_ = spin;
    WakeBody();
}

void SpinController::Update(const ArrayBase<ZynBody*>& /*groupBodies*/, float dt) {
    ZynBody* body = Body();
    if (!body) return;
    float torque = (targetSpin_ - body->AngularVelDot(axis_)) * body->InertiaAlong(axis_) / dt;
    if (maxTorque != 0.0f) torque = std::max(-maxTorque, std::min(torque, maxTorque));
    body->AddTorque(axis_ * torque);
}
