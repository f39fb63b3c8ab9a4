#pragma once

#include "physics/engine/joints/limit_motor.h"
#include "physics/engine/joints/pivot_joint.h"

/// Lets two bodies turn against each other about one axis through the anchor.
///
/// Three rows hold the anchor, two keep the bodies' copies of the axis parallel, and a sixth is the limit and motor.
class HingeJoint final : public PivotJoint {
public:
    HingeJoint(ZynWorld& world, std::uint32_t serial) : PivotJoint(world, serial) {}

    JointType GetType() const override { return JointType::Hinge; }

    void SetAxis(const Vec3& axis);
    Vec3 GetAxis() const { return GetJointAxis(*this, axes_.inBody1); }

    /// How far the first body has turned about the axis since anchor or axis was set, in radians within +-pi.
    float GetAngle() const;
    /// The same from the bodies' `NextPose`.
    float GetAngleNext() const;

    /// Makes the present angle 0.
    void ComputeQrel();

    LimitMotor limitMotor;

private:
    void ComputeReferences() override { ComputeQrel(); }
    JointRowCounts CountOwnRows() override;
    void FillOwnRows(const JointRowFill& fill) const override;

    BodyVectors axes_{kUnitAxes[0], kUnitAxes[0]};
    PhysQuat qrel_{0.0f, 0.0f, 0.0f,
                   0.0f};  ///< The relative orientation at angle 0. Until it is set, every angle is 0.
};
