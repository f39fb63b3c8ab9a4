#include "physics/engine/joints/joint_geometry.h"

#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/joints/zyn_joint.h"

namespace {

float HingeAngle(const PhysQuat& relative, const Vec3& axis1, const PhysQuat& reference) {
    const PhysQuat turn = QuatMultiplyConjB(relative, reference);
    // q and -q are the same turn. The one whose vector part points along the axis gives its angle, from 0 to 2 pi.
    const float cosine = Dot(turn.Vector(), axis1) >= 0.0f ? turn.w : -turn.w;
    const float angle = 2.0f * det::Atan2(Length(turn.Vector()), cosine);
    return -(angle > kPi ? angle - 2.0f * kPi : angle);
}

void AddPointRows(const ZynJoint& joint, const JointRowFill& fill, const BodyVectors& anchors,
                  const Vec3 (&directions)[3], float firstErp) {
    const BodyPose& pose1 = PoseOf(joint.GetBody(0));
    const BodyPose& pose2 = PoseOf(joint.GetBody(1));
    const Vec3 arm1 = pose1.rotation * anchors.inBody1;
    const Vec3 arm2 = pose2.rotation * anchors.inBody2;
    const Vec3 gap = arm2 + pose2.position - arm1 - pose1.position;

    for (int i = 0; i < 3; ++i) {
        const Vec3& direction = directions[i];
        ConstraintRow& row = fill.rows[i];
        row.j1 = {direction, Cross(arm1, direction)};
        row.j2 = -JacobianRow{direction, Cross(arm2, direction)};
        row.c = fill.fps * (i == 0 ? firstErp : fill.erp) * Dot(gap, direction);
    }
}

}  // namespace

const BodyPose& PoseOf(const ZynBody* body, PoseCopy copy) {
    static constexpr BodyPose kWorldPose;
    if (!body) return kWorldPose;
    return copy == PoseCopy::Start ? body->Pose() : body->NextPose();
}

BodyVectors SetJointAnchors(const ZynJoint& joint, const Vec3& point) {
    const auto seenFrom = [&](const BodyPose& pose) { return InverseRotate(pose.rotation, point - pose.position); };
    return {seenFrom(PoseOf(joint.GetBody(0))), seenFrom(PoseOf(joint.GetBody(1)))};
}

Vec3 GetJointAnchor(const ZynJoint& joint, const Vec3& anchor1) {
    const BodyPose& pose = PoseOf(joint.GetBody(0));
    return pose.rotation * anchor1 + pose.position;
}

BodyVectors SetJointAxes(const ZynJoint& joint, const Vec3& axis) {
    const Vec3 unit = NormalizedChecked(axis);
    return {InverseRotate(PoseOf(joint.GetBody(0)).rotation, unit),
            InverseRotate(PoseOf(joint.GetBody(1)).rotation, unit)};
}

Vec3 GetJointAxis(const ZynJoint& joint, const Vec3& axis1) {
    return PoseOf(joint.GetBody(0)).rotation * axis1;
}

PhysQuat RelativeOrientation(const ZynBody* body1, const ZynBody* body2, PoseCopy copy) {
    return QuatMultiplyConjA(PoseOf(body1, copy).quaternion, PoseOf(body2, copy).quaternion);
}

float GetHingeAnglePrevious(const ZynBody& body1, const ZynBody* body2, const Vec3& axis1, const PhysQuat& reference) {
    return HingeAngle(RelativeOrientation(&body1, body2, PoseCopy::Start), axis1, reference);
}

float GetHingeAngleCurrent(const ZynBody& body1, const ZynBody* body2, const Vec3& axis1, const PhysQuat& reference) {
    return HingeAngle(RelativeOrientation(&body1, body2, PoseCopy::Next), axis1, reference);
}

void AddBallRows(const ZynJoint& joint, const JointRowFill& fill, const BodyVectors& anchors) {
    AddPointRows(joint, fill, anchors, kUnitAxes, fill.erp);
}

void AddBall2Rows(const ZynJoint& joint, const JointRowFill& fill, const BodyVectors& anchors, const Vec3& axis,
                  float axisErp) {
    const auto [p, q] = FrictionPlaneSpace(axis);
    AddPointRows(joint, fill, anchors, {axis, p, q}, axisErp);
}

void AddOrientationRows(const ZynJoint& joint, std::span<ConstraintRow> rows, const PhysQuat& reference,
                        float errorRate) {
    const PhysQuat error = QuatMultiplyConjB(RelativeOrientation(joint.GetBody(0), joint.GetBody(1)), reference);
    // For a small turn the vector part is half the angle.
    const Vec3 halfAngles = GetJointAxis(joint, error.w < 0.0f ? -error.Vector() : error.Vector());
    for (int i = 0; i < 3; ++i) {
        SetAxisJacobian(joint, rows[i], kUnitAxes[i], AxisMotion::Angular);
        rows[i].c = 2.0f * errorRate * halfAngles[i];
    }
}

void SetAxisJacobian(const ZynJoint& joint, ConstraintRow& row, const Vec3& axis, AxisMotion motion) {
    row.j1 = motion == AxisMotion::Angular ? JacobianRow{.angular = axis} : JacobianRow{.linear = axis};
    row.j2 = -row.j1;
    if (motion == AxisMotion::Linear && joint.GetBody(1)) {
        // Both forces act halfway between the bodies, so that as a pair they turn nothing.
        const Vec3 between = joint.GetBody(1)->Pose().position - joint.GetBody(0)->Pose().position;
        row.j1.angular = row.j2.angular = Cross(between * 0.5f, axis);
    }
}
