#include "physics/engine/joints/limit_motor.h"

#include <algorithm>

#include "core/util/geometry.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/joints/zyn_joint.h"

LimitMotor::LimitMotor(AxisMotion motion) : motion_(motion) {
    gLimitMotorParams = {};
}

bool LimitMotor::HasLimits() const {
    const bool outOfReach = motion_ == AxisMotion::Angular ? lowStop < -kPi && highStop >= kPi
                                                           : lowStop <= -kPhysInfinity && highStop >= kPhysInfinity;
    return !outOfReach && highStop >= lowStop;
}

bool LimitMotor::TestRotationalLimit(float position) {
    if (position <= lowStop) {
        state_ = LimitState::AtLowStop;
        limitError_ = position - lowStop;
    } else if (position >= highStop) {
        state_ = LimitState::AtHighStop;
        limitError_ = position - highStop;
    } else {
        state_ = LimitState::Free;
    }
    return state_ != LimitState::Free;
}

bool LimitMotor::UpdateRowNeed(float position) {
    // The stops may have been lifted while the axis stood at one.
    state_ = LimitState::Free;
    return (HasLimits() && TestRotationalLimit(position)) || IsPowered();
}

int LimitMotor::AddRow(const ZynJoint& joint, const JointRowFill& fill, int index, const Vec3& axis) const {
    if (!IsPowered() && state_ == LimitState::Free) return 0;
    ConstraintRow& row = fill.rows[index];
    SetAxisJacobian(joint, row, axis, motion_);

    if (state_ == LimitState::Free) {
        row.cfm = gLimitMotorParams.normalCfm;
        row.c = velocity;
        row.lo = -maxForce;
        row.hi = maxForce;
    } else {
        if (IsPowered() && lowStop != highStop) PushAtStop(joint, row);
        HoldAtStop(joint, row, fill.fps, axis);
    }
    return 1;
}

// The stop has taken the row, so the motor's force goes straight onto the bodies.
void LimitMotor::PushAtStop(const ZynJoint& joint, const ConstraintRow& row) const {
    float force = velocity > 0.0f ? maxForce : -maxForce;
    const bool leavingStop = state_ == LimitState::AtLowStop ? velocity > 0.0f : velocity < 0.0f;
    if (leavingStop) force *= gLimitMotorParams.fudgeFactor;

    const auto push = [force](ZynBody* body, const JacobianRow& jacobian) {
        if (!body) return;
        body->AddForce(jacobian.linear * force);
        body->AddWorldTorque(jacobian.angular * force);
    };
    push(joint.GetBody(0), row.j1);
    push(joint.GetBody(1), row.j2);
}

void LimitMotor::HoldAtStop(const ZynJoint& joint, ConstraintRow& row, float fps, const Vec3& axis) const {
    const LimitMotorParams& params = gLimitMotorParams;
    row.c = -fps * params.stopErp * limitError_;
    row.cfm = params.stopCfm;
    if (lowStop == highStop) return;

    const bool atLowStop = state_ == LimitState::AtLowStop;
    (atLowStop ? row.lo : row.hi) = 0.0f;
    if (!(params.bounce > 0.0f)) return;

    const float rebound = -params.bounce * AxisVelocity(joint, axis);
    if (atLowStop && rebound > 0.0f) row.c = std::max(row.c, rebound);
    if (!atLowStop && rebound < 0.0f) row.c = std::min(row.c, rebound);
}

float LimitMotor::AxisVelocity(const ZynJoint& joint, const Vec3& axis) const {
    const auto velocityOf = [this](const ZynBody* body) {
        if (!body) return Vec3{};
        return motion_ == AxisMotion::Angular ? body->VectorToWorld(body->AngularVel()) : body->LinearVel();
    };
    return Dot(velocityOf(joint.GetBody(0)) - velocityOf(joint.GetBody(1)), axis);
}

void AddAxisRow(const ZynJoint& joint, const JointRowFill& fill, int index, const Vec3& axis, float error,
                AxisMotion motion) {
    gLimitMotorParams.stopErp = 0.5f;
    ConstraintRow& row = fill.rows[index];
    SetAxisJacobian(joint, row, axis, motion);
    row.c = -(fill.fps * gLimitMotorParams.stopErp) * error;
    row.cfm = gLimitMotorParams.stopCfm;
}
