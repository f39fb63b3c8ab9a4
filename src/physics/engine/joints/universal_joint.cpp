#include "physics/engine/joints/universal_joint.h"

#include "core/util/det_math.h"
#include "physics/engine/bodies/zyn_body.h"

void UniversalJoint::SetAxis(int index, const Vec3& axis) {
    const int side = index == 0 ? 0 : 1;
    if (const ZynBody* body = GetBody(side)) {
        axes_[side] = body->VectorFromWorld(NormalizedChecked(axis));
        setupCos_ = Dot(WorldAxis(0), WorldAxis(1));
        setupSin_ = Length(Cross(WorldAxis(0), WorldAxis(1)));
    } else {
        axes_[side] = axis;
    }
    ComputeReferences();
}

void UniversalJoint::ComputeReferences() {
    if (!GetBody(0)) return;
    const Vec3 axis1 = WorldAxis(0);
    const Vec3 axis2 = WorldAxis(1);
    if (axis1 == Vec3{} || axis2 == Vec3{} || axis1 == axis2) return;

    const Vec3 square = NormalizedChecked(axis2 - axis1 * Dot(axis1, axis2));
    reference1_ = GetBody(0)->VectorFromWorld(square);
    reference2_ = GetBody(1)->VectorFromWorld(Cross(axis1, square));
}

// Both angles mix vectors of the two bodies' axes: they start from 0 only if the bodies were turned alike at set-up.
float UniversalJoint::Angle(int index, PoseCopy copy) const {
    if (!GetBody(0)) return 0.0f;
    const auto intoBody1 = [&](const Vec3& v) {
        return InverseRotate(PoseOf(GetBody(0), copy).rotation, PoseOf(GetBody(1), copy).rotation * v);
    };
    if (index == 0) {
        const Vec3 turned = intoBody1(axes_[1]);
        return -det::Atan2(Dot(turned, reference2_), Dot(turned, reference1_));
    }
    const Vec3 turned = intoBody1(axes_[0]);
    return det::Atan2(Dot(turned, reference2_), Dot(turned, axes_[0]));
}

JointRowCounts UniversalJoint::CountOwnRows() {
    JointRowCounts counts{4, 4};
    for (int side = 0; side < 2; ++side) {
        if (limitMotors[side].UpdateRowNeed(GetAngle(side))) ++counts.m;
    }
    return counts;
}

void UniversalJoint::FillOwnRows(const JointRowFill& fill) const {
    const Vec3 axis1 = WorldAxis(0);
    const Vec3 axis2 = WorldAxis(1);
    AddBall2Rows(*this, fill, Anchors(), axis1, kPhysErp);

    // The error is sin(angle - angle at set-up).
    const Vec3 square = Cross(axis1, axis2);
    ConstraintRow& row = fill.rows[3];
    SetAxisJacobian(*this, row, NormalizedChecked(square), AxisMotion::Angular);
    row.c = fill.ErrorRate() * (Length(square) * setupCos_ - Dot(axis1, axis2) * setupSin_);

    const int next = 4 + limitMotors[0].AddRow(*this, fill, 4, axis1);
    limitMotors[1].AddRow(*this, fill, next, axis2);
}
