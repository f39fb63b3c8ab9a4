#include "physics/engine/joints/fixed_joint.h"

#include "physics/engine/bodies/zyn_body.h"

void FixedJoint::Capture(PoseCopy copy) {
    const ZynBody* body1 = GetBody(0);
    const ZynBody* body2 = GetBody(1);
    if (!body1) return;
    const Vec3& position1 = PoseOf(body1, copy).position;
    offset_ = body2 ? body1->VectorFromWorld(position1 - PoseOf(body2, copy).position) : position1;
    heldOrientation_ = RelativeOrientation(body1, body2, copy);
}

void FixedJoint::GetInfo2(const JointRowFill& fill) {
    const ZynBody& body1 = *GetBody(0);
    const ZynBody* body2 = GetBody(1);
    const float errorRate = fill.fps * erp_;

    const Vec3 arm = body2 ? body1.VectorToWorld(offset_) : Vec3{};
    const Vec3 gap = body2 ? body2->Pose().position - body1.Pose().position + arm : offset_ - body1.Pose().position;
    for (int i = 0; i < 3; ++i) {
        ConstraintRow& row = fill.rows[i];
        row.j1 = {kUnitAxes[i], Cross(kUnitAxes[i], arm)};
        row.j2 = {.linear = -kUnitAxes[i]};
        row.c = errorRate * gap[i];
    }

    const std::span<ConstraintRow> turning = fill.rows.subspan(3, 3);
    AddOrientationRows(*this, turning, heldOrientation_, errorRate);
    for (ConstraintRow& row : turning) row.cfm = cfm_;
}
