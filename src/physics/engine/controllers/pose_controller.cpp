#include "physics/engine/controllers/pose_controller.h"

#include <cmath>

#include "physics/engine/bodies/zyn_body.h"

namespace {

Vec3 Limited(Vec3 v, const Vec3& limit) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(v[i]) >= limit[i]) v[i] = std::copysign(limit[i], v[i]);
    }
    return v;
}

}  // namespace

void PoseController::SetTargetPosition(const Vec3& position) {
    const Vec3 shift = position - targetPosition_;
    if (Dot(shift, shift) == 0.0f) return;
    targetPosition_ = position;
    WakeBody();
}

void PoseController::SetTargetOrientation(const PhysQuat& orientation) {
    targetOrientation_ = orientation;
    WakeBody();
}

void PoseController::Update(const ArrayBase<ZynBody*>& /*groupBodies*/, float dt) {
    ZynBody* body = Body();
    if (!body) return;
    body->AddForce(Limited(Force(*body, dt), forceLimit));
    body->AddTorque(Limited(Torque(*body, dt), torqueLimit));
}

Vec3 PoseController::Force(const ZynBody& body, float dt) const {
    const float invDt = 1.0f / dt;
    const Vec3 error = targetPosition_ - body.PreviousPose().position;
    const Vec3 shift = error * gains.posGain - body.LinearVel() * (dt * gains.velDamping);
    return shift * (body.Mass() * invDt * invDt);
}

Vec3 PoseController::Torque(const ZynBody& body, float dt) const {
    const float invDt = 1.0f / dt;
    const PhysQuat& orientation = body.Pose().quaternion;
    const Vec3 error = QuatToSmallAngles(QuatMultiplyConjA(targetOrientation_, orientation));
    // q and -q are the same orientation, with opposite errors; the sign picks the shorter way.
    const float rate = (QuatDot(targetOrientation_, orientation) >= 0.0f ? -invDt : invDt) * gains.rotGain;
    const Vec3 spinChange = error * rate - body.AngularVel() * gains.spinDamping;
    return Times(body.Inertia(), spinChange) * invDt;
}
