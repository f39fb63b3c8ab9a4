#pragma once

#include <optional>

#include "core/util/math.h"

/// Angles, headings and geometry on the ground plane.
///
/// The heading of a direction is atan2(x, z): the angle from +z towards +x, in radians.

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

/// Into -180..180.
float WrapAngleDeg(float degrees);
/// Towards -pi..pi by at most one turn.
float WrapAngleRad(float radians);
float OppositeAngleRad(float radians);

float Distance3(float x1, float y1, float z1, float x2, float y2, float z2);

/// The heading of the rotated +z axis.
float MatrixYawAngle(const Mat3& rotation);

/// The rotated base direction (+z for `axis` 0 and 1, +x for 2, else none), its level part brought to `length` and its
/// vertical part negated.
Vec3 FacingVectorAxis(const Mat3& rotation, float length, int axis);
/// The same for +z, with the level part turned about.
Vec3 FacingVectorY(const Mat3& rotation, float length);

/// A point of a plane. On the ground plane, `y` holds the world's z.
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const Point2&, const Point2&) = default;
};

/// Where the line through `a` and `b` crosses the line through `c` and `d`. Parallel lines whose intercepts have the
/// same whole part count as one line, and give `c`.
std::optional<Point2> IntersectLines2D(Point2 a, Point2 b, Point2 c, Point2 d);

/// The point on the line from `p0` through `p1` that is as far from `p0` as from `p2`; nothing unless `p1` lies within
/// a quarter turn of the direction to `p2`. When it does, `weight` gets 1 for straight at `p2` down to 0 for across.
std::optional<Point2> SolveAim(Point2 p0, Point2 p1, Point2 p2, float* weight = nullptr);

/// Whether `point` lies in the flat-ended cylinder around the segment from `a` to `b`.
bool PointInSegmentCylinder(const Vec3& a, const Vec3& b, float radius, const Vec3& point);
