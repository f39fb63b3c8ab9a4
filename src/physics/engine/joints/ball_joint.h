#pragma once

#include "physics/engine/joints/joint_geometry.h"
#include "physics/engine/joints/zyn_joint.h"

/// Holds two bodies together at one point and leaves their rotation free. Three unbounded rows.
class BallJoint final : public ZynJoint {
public:
    BallJoint(ZynWorld& world, std::uint32_t serial) : ZynJoint(world, serial) {}

    JointType GetType() const override { return JointType::Ball; }
    JointRowCounts GetInfo1() override { return {3, 3}; }
    void GetInfo2(const JointRowFill& fill) override { AddBallRows(*this, fill, anchors_); }

    void SetAnchor(const Vec3& point) { anchors_ = SetJointAnchors(*this, point); }
    Vec3 GetAnchor() const { return GetJointAnchor(*this, anchors_.inBody1); }

private:
    BodyVectors anchors_;
};
