#include "physics/engine/joints/slider_joint.h"

void SliderJoint::SetAxis(const Vec3& axis) {
    axis1_ = SetJointAxes(*this, axis).inBody1;
    if (!GetBody(0)) return;
    qrel_ = RelativeOrientation(GetBody(0), GetBody(1));
    offset_ = SetJointAnchors(*this, PoseOf(GetBody(0)).position).inBody2;
}

Vec3 SliderJoint::Displacement() const {
    const BodyPose& pose2 = PoseOf(GetBody(1));
    return PoseOf(GetBody(0)).position - pose2.position - pose2.rotation * offset_;
}

JointRowCounts SliderJoint::GetInfo1() {
    return {limitMotor.UpdateRowNeed(GetPosition()) ? 6 : 5, 5};
}

void SliderJoint::GetInfo2(const JointRowFill& fill) {
    AddOrientationRows(*this, fill.rows, qrel_, fill.ErrorRate());

    const Vec3 axis = GetAxis();
    const Vec3 gap = -Displacement();
    const auto [p, q] = PlaneSpace(axis);
    int index = 3;
    for (const Vec3& across : {p, q}) {
        ConstraintRow& row = fill.rows[index++];
        SetAxisJacobian(*this, row, across, AxisMotion::Linear);
        row.j1.angular = {};  // Only the second body gets a lever in these rows.
        row.c = fill.ErrorRate() * Dot(across, gap);
    }

    limitMotor.AddRow(*this, fill, index, axis);
}
