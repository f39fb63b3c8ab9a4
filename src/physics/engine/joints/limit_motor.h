#pragma once

#include "physics/engine/joints/joint_geometry.h"

/// How all stops and motors behave. Making a `LimitMotor` puts it back to these values.
struct LimitMotorParams {
    float normalCfm = kPhysCfm;
    float stopCfm = kPhysCfm;
    float bounce = 0.0f;
    /// The share of its force with which a motor drives away from a stop.
    float fudgeFactor = 1.0f;
    float stopErp = kPhysErp;
};
inline LimitMotorParams gLimitMotorParams;

enum class LimitState : int { Free = 0, AtLowStop = 1, AtHighStop = 2 };

/// The two stops and the motor of one rotational axis of a joint. They share one row, which exists only while the
/// motor is on or a stop is reached. Angles are in radians.
class LimitMotor {
public:
    LimitMotor() : LimitMotor(AxisMotion::Angular) {}

    /// False if the stops are out of reach or the wrong way round.
    bool HasLimits() const;
    /// Notes whether `position` is at or past a stop, and returns that.
    bool TestRotationalLimit(float position);
    /// Notes where the axis stands, free if it has no limits, and returns whether it needs its row.
    bool UpdateRowNeed(float position);

    /// Fills the row at `index` if the axis needs one. Returns how many rows that took: 0 or 1.
    int AddRow(const ZynJoint& joint, const JointRowFill& fill, int index, const Vec3& axis) const;

    bool IsPowered() const { return maxForce > 0.0f; }
    LimitState State() const { return state_; }

    float lowStop = -kPhysInfinity;
    float highStop = kPhysInfinity;
    float velocity = 0.0f;  ///< What the motor aims at.
    float maxForce = 0.0f;  ///< 0 means no motor.

protected:
    explicit LimitMotor(AxisMotion motion);

private:
    void PushAtStop(const ZynJoint& joint, const ConstraintRow& row) const;
    void HoldAtStop(const ZynJoint& joint, ConstraintRow& row, float fps, const Vec3& axis) const;
    float AxisVelocity(const ZynJoint& joint, const Vec3& axis) const;

    AxisMotion motion_;
    LimitState state_ = LimitState::Free;
    float limitError_ = 0.0f;
};

/// The same for an axis along which a body slides. Positions are lengths.
class LinearLimitMotor final : public LimitMotor {
public:
    LinearLimitMotor() : LimitMotor(AxisMotion::Linear) {}
};

/// An unbounded row that removes half of `error` along or about an axis in each step. The stops take on that rate too.
void AddAxisRow(const ZynJoint& joint, const JointRowFill& fill, int index, const Vec3& axis, float error,
                AxisMotion motion);
