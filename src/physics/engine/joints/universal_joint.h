#pragma once

#include <array>

#include "physics/engine/joints/limit_motor.h"
#include "physics/engine/joints/pivot_joint.h"

/// Lets two bodies turn about two axes through the anchor: axis 0 is fixed in the first body, axis 1 in the second.
///
/// Three rows hold the anchor, one keeps the angle between the axes as it was when they were set, and each axis has a
/// limit and motor. It cannot be attached to one body alone. Any index but 0 means axis 1.
class UniversalJoint final : public PivotJoint {
public:
    UniversalJoint(ZynWorld& world, std::uint32_t serial) : PivotJoint(world, serial) {}

    JointType GetType() const override { return JointType::Universal; }

    void SetAxis(int index, const Vec3& axis);
    Vec3 GetAxis(int index) const { return WorldAxis(index == 0 ? 0 : 1); }

    /// How far the first body has turned about that axis, in radians. 0 without bodies.
    float GetAngle(int index) const { return Angle(index, PoseCopy::Start); }
    /// The same from the bodies' `NextPose`.
    float GetAngleNext(int index) const { return Angle(index, PoseCopy::Next); }

    void ComputeReferences() override;

    std::array<LimitMotor, 2> limitMotors;

private:
    bool RequiresTwoBodies() const override { return true; }
    JointRowCounts CountOwnRows() override;
    void FillOwnRows(const JointRowFill& fill) const override;

    Vec3 WorldAxis(int side) const { return PoseOf(GetBody(side)).rotation * axes_[side]; }
    float Angle(int index, PoseCopy copy) const;

    std::array<Vec3, 2> axes_{kUnitAxes[0], kUnitAxes[0]};  ///< Each in the axes of its own body.
    float setupCos_ = 0.0f;
    float setupSin_ = 0.0f;
    Vec3 reference1_ = kUnitAxes[0];  ///< Axis 1 at set-up, made square to axis 0; in the first body's axes.
    Vec3 reference2_ = kUnitAxes[1];  ///< Square to both axes at set-up; in the second body's axes.
};
