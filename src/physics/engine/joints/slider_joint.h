#pragma once

#include "physics/engine/joints/limit_motor.h"
#include "physics/engine/joints/zyn_joint.h"

/// Lets two bodies slide against each other along one axis of the first.
///
/// Three rows hold the relative orientation, two hold the bodies on the axis, and a sixth is the limit and motor.
class SliderJoint final : public ZynJoint {
public:
    SliderJoint(ZynWorld& world, std::uint32_t serial) : ZynJoint(world, serial) {}

    JointType GetType() const override { return JointType::Slider; }
    JointRowCounts GetInfo1() override;
    void GetInfo2(const JointRowFill& fill) override;

    /// Also makes the present relative pose the one at position 0.
    void SetAxis(const Vec3& axis);
    Vec3 GetAxis() const { return GetJointAxis(*this, axis1_); }

    /// How far the first body has moved along the axis since that was set.
    float GetPosition() const { return Dot(GetAxis(), Displacement()); }

    LinearLimitMotor limitMotor;

private:
    /// From where the first body would be at position 0 to where it is.
    Vec3 Displacement() const;

    Vec3 axis1_ = kUnitAxes[0];
    PhysQuat qrel_{0.0f, 0.0f, 0.0f, 0.0f};  ///< Until it is set, no orientation counts as an error.
    Vec3 offset_{};                          ///< The first body's place at position 0, seen from the second.
};
