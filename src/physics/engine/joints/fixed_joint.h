#pragma once

#include "physics/engine/joints/joint_geometry.h"
#include "physics/engine/joints/zyn_joint.h"

/// Holds two bodies in one relative pose.
///
/// Constraints: p1 - p2 = R1 offset and conj(q1) q2 = qrel. Six unbounded rows.
/// Without a second body the offset is the first body's place in the world.
class FixedJoint : public ZynJoint {
public:
    FixedJoint(ZynWorld& world, std::uint32_t serial) : ZynJoint(world, serial) {}

    JointType GetType() const override { return JointType::Fixed; }
    JointRowCounts GetInfo1() override { return {6, 6}; }
    void GetInfo2(const JointRowFill& fill) override;

    /// Takes the relative pose to hold from the bodies' `Pose`.
    void SetFixed() { Capture(PoseCopy::Start); }
    /// Takes it from their `NextPose`.
    void SetFixedFromNextPose() { Capture(PoseCopy::Next); }

protected:
    Vec3 offset_{};
    PhysQuat heldOrientation_;
    float erp_ = kPhysErp;
    float cfm_ = kPhysCfm;  ///< Of the three rotational rows.

private:
    void Capture(PoseCopy copy);
};
