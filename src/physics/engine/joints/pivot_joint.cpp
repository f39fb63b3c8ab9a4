#include "physics/engine/joints/pivot_joint.h"

#include "physics/engine/bodies/zyn_body.h"

namespace {

constexpr float kLockErp = 0.8f;
/// The constraint force mixing that a lock of stiffness 0 adds.
constexpr float kLockSoftness = 20.0f;

}  // namespace

void PivotJoint::SetAnchor(const Vec3& point) {
    anchors_ = SetJointAnchors(*this, point);
    ComputeReferences();
}

JointRowCounts PivotJoint::GetInfo1() {
    lockedThisStep_ = lock;
    if (lockedThisStep_) return FixedJoint::GetInfo1();
    return ballMode ? JointRowCounts{3, 3} : CountOwnRows();
}

void PivotJoint::GetInfo2(const JointRowFill& fill) {
    if (lockedThisStep_) {
        FillLockRows(fill);
    } else if (ballMode) {
        AddBallRows(*this, fill, anchors_);
    } else {
        FillOwnRows(fill);
    }
}

void PivotJoint::FillLockRows(const JointRowFill& fill) {
    erp_ = kLockErp;
    cfm_ = (1.0f - lockStiffness) * kLockSoftness + kPhysCfm;
    SetFixedFromNextPose();
    // The offset at which the two anchors meet. Held by the world, it is where body 1 stands with its anchor on the
    // world point: anchor 2 less the turned anchor 1. Anchor 1 alone, negated, is a vector in body axes, and taken
    // for a world position it would pull the body away from its anchor.
    offset_ = GetBody(1) ? QuatToMatrix(heldOrientation_) * anchors_.inBody2 - anchors_.inBody1
                         : anchors_.inBody2 - GetBody(0)->VectorToWorld(anchors_.inBody1);
    FixedJoint::GetInfo2(fill);
}
