#pragma once

#include "physics/engine/joints/fixed_joint.h"

/// What the hinge and the universal joint share: an anchor, and two modes that replace their own rows.
///
/// In ball mode only the anchor holds. Locked, the joint has a fixed joint's rows, aimed anew in every step at the
/// relative orientation that the bodies would reach if left alone. The lock comes before the ball mode.
class PivotJoint : public FixedJoint {
public:
    JointRowCounts GetInfo1() final;
    void GetInfo2(const JointRowFill& fill) final;

    void SetAnchor(const Vec3& point);
    Vec3 GetAnchor() const { return GetJointAnchor(*this, anchors_.inBody1); }

    bool ballMode = false;

protected:
    using FixedJoint::FixedJoint;

    const BodyVectors& Anchors() const { return anchors_; }

private:
    /// Makes the bodies' present relative orientation the zero of the joint's angles.
    virtual void ComputeReferences() = 0;
    virtual JointRowCounts CountOwnRows() = 0;
    virtual void FillOwnRows(const JointRowFill& fill) const = 0;

    void FillLockRows(const JointRowFill& fill);

    BodyVectors anchors_;
    bool lockedThisStep_ = false;
};
