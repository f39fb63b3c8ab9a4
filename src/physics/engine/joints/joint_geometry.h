#pragma once

#include "physics/engine/joints/joint_rows.h"

class ZynBody;
class ZynJoint;

// Anchors, axes and angles, and the rows that hold them, as several kinds of joint need them.
// Where a joint lacks a body, the world stands in: a body at the origin that is not turned and never moves.

/// One point or direction, as each of a joint's two bodies sees it in its own axes.
struct BodyVectors {
    Vec3 inBody1{};
    Vec3 inBody2{};
};

/// `Pose` or `NextPose`.
enum class PoseCopy { Start, Next };

/// The pose of a body, or of the world for null.
const BodyPose& PoseOf(const ZynBody* body, PoseCopy copy = PoseCopy::Start);

BodyVectors SetJointAnchors(const ZynJoint& joint, const Vec3& point);
Vec3 GetJointAnchor(const ZynJoint& joint, const Vec3& anchor1);
/// Normalises the axis.
BodyVectors SetJointAxes(const ZynJoint& joint, const Vec3& axis);
Vec3 GetJointAxis(const ZynJoint& joint, const Vec3& axis1);

/// conj(q1) q2: how the second body is turned, seen from the first.
PhysQuat RelativeOrientation(const ZynBody* body1, const ZynBody* body2, PoseCopy copy = PoseCopy::Start);

/// How far body 1 has turned against body 2 about `axis1` since their relative orientation was `reference`.
/// Radians, within +-pi; from `Pose` and from `NextPose`.
float GetHingeAnglePrevious(const ZynBody& body1, const ZynBody* body2, const Vec3& axis1, const PhysQuat& reference);
float GetHingeAngleCurrent(const ZynBody& body1, const ZynBody* body2, const Vec3& axis1, const PhysQuat& reference);

/// Rows 0 to 2 hold the anchors together: (p1 + R1 a1) - (p2 + R2 a2) = 0.
void AddBallRows(const ZynJoint& joint, const JointRowFill& fill, const BodyVectors& anchors);
/// The same along the unit `axis`, with an error reduction of its own, and across it along `FrictionPlaneSpace`.
void AddBall2Rows(const ZynJoint& joint, const JointRowFill& fill, const BodyVectors& anchors, const Vec3& axis,
                  float axisErp);

/// Three rows that hold the relative orientation at `reference`.
void AddOrientationRows(const ZynJoint& joint, std::span<ConstraintRow> rows, const PhysQuat& reference,
                        float errorRate);

enum class AxisMotion { Linear, Angular };

/// Makes the row measure how fast body 1 moves against body 2 along or about a world axis.
void SetAxisJacobian(const ZynJoint& joint, ConstraintRow& row, const Vec3& axis, AxisMotion motion);
