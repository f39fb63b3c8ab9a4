#include "physics/engine/joints/hinge_joint.h"

void HingeJoint::SetAxis(const Vec3& axis) {
    axes_ = SetJointAxes(*this, axis);
    ComputeQrel();
}

void HingeJoint::ComputeQrel() {
    if (GetBody(0)) qrel_ = RelativeOrientation(GetBody(0), GetBody(1));
}

float HingeJoint::GetAngle() const {
    return GetBody(0) ? GetHingeAnglePrevious(*GetBody(0), GetBody(1), axes_.inBody1, qrel_) : 0.0f;
}

float HingeJoint::GetAngleNext() const {
    return GetBody(0) ? GetHingeAngleCurrent(*GetBody(0), GetBody(1), axes_.inBody1, qrel_) : 0.0f;
}

JointRowCounts HingeJoint::CountOwnRows() {
    return {limitMotor.UpdateRowNeed(GetAngle()) ? 6 : 5, 5};
}

void HingeJoint::FillOwnRows(const JointRowFill& fill) const {
    AddBallRows(*this, fill, Anchors());

    const Vec3 axis1 = GetAxis();
    const Vec3 misalignment = Cross(axis1, PoseOf(GetBody(1)).rotation * axes_.inBody2);
    const auto [p, q] = PlaneSpace(axis1);
    int index = 3;
    for (const Vec3& across : {p, q}) {
        ConstraintRow& row = fill.rows[index++];
        SetAxisJacobian(*this, row, across, AxisMotion::Angular);
        row.c = fill.ErrorRate() * Dot(misalignment, across);
    }

    limitMotor.AddRow(*this, fill, index, axis1);
}
