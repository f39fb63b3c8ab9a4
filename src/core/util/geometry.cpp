#include "core/util/geometry.h"

#include <algorithm>

#include "core/util/det_math.h"

namespace {

/// y = slope x + intercept or, for a steep line, x = slope y + intercept.
struct Line {
    bool steep;
    float slope;
    float intercept;
};

float SlopeOverX(Point2 a, Point2 b) {
    return (a.y - b.y) / (a.x - b.x);
}

Line LineThrough(Point2 a, Point2 b, bool steep) {
    if (steep) {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
    }
    const float slope = SlopeOverX(a, b);
    return {steep, slope, a.y - slope * a.x};
}

/// Nothing for lines that are parallel or nearly so.
std::optional<Point2> Crossing(const Line& first, const Line& second) {
    constexpr float kParallelLimit = 0.0001f;
    const float s1 = first.slope, c1 = first.intercept;
    const float s2 = second.slope, c2 = second.intercept;

    if (first.steep == second.steep) {
        if (!(std::abs(s1 - s2) >= kParallelLimit)) return std::nullopt;
        const float along = (c2 - c1) / (s1 - s2);
        const float across = (s2 * c1 - s1 * c2) / (s2 - s1);
        return first.steep ? Point2{across, along} : Point2{along, across};
    }
    if (!first.steep) return Crossing(second, first);

    const float p = s1 * s2 - 1.0f;
    if (!(std::abs(p) >= kParallelLimit)) return std::nullopt;
    return Point2{(s1 * c2 + c1) / -p, (-c2 - s2 * c1) / p};
}

float Heading(const Vec3& direction) {
    return WrapAngleRad(det::Atan2(direction.x, direction.z));
}

Vec3 Facing(float heading, float length, float vertical) {
    return {det::Sin(heading) * length, -vertical, det::Cos(heading) * length};
}

}  // namespace

float WrapAngleDeg(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped < -180.0f) wrapped += 360.0f;
    return wrapped;
}

float WrapAngleRad(float radians) {
    // In double precision the bound lies just below kPi, which therefore wraps.
    constexpr double kHalfTurn = 3.14159265;
    constexpr double kTurn = 6.2831853;
    double wrapped = radians;
    if (wrapped > kHalfTurn) wrapped -= kTurn;
    if (wrapped < -kHalfTurn) wrapped += kTurn;
    return static_cast<float>(wrapped);
}

float OppositeAngleRad(float radians) {
    return WrapAngleRad(radians + kPi);
}

float Distance3(float x1, float y1, float z1, float x2, float y2, float z2) {
    return Length(Vec3{x1, y1, z1} - Vec3{x2, y2, z2});
}

float MatrixYawAngle(const Mat3& rotation) {
    return Heading(rotation * Vec3{0, 0, 1});
}

Vec3 FacingVectorAxis(const Mat3& rotation, float length, int axis) {
    Vec3 base;
    if (axis == 0 || axis == 1) base.z = 1.0f;
    if (axis == 2) base.x = 1.0f;
    const Vec3 direction = rotation * base;
    return Facing(Heading(direction), length, direction.y);
}

Vec3 FacingVectorY(const Mat3& rotation, float length) {
    const Vec3 direction = rotation * Vec3{0, 0, 1};
    return Facing(OppositeAngleRad(Heading(direction)), length, direction.y);
}

std::optional<Point2> IntersectLines2D(Point2 a, Point2 b, Point2 c, Point2 d) {
    if (a == b || c == d) return std::nullopt;

    const float firstSlope = SlopeOverX(a, b);
    const Line first = LineThrough(a, b, !(firstSlope >= -1.0f && firstSlope < 1.0f));
    const Line second = LineThrough(c, d, std::abs(SlopeOverX(c, d)) >= 1.0f);
    if (const auto crossing = Crossing(first, second)) return crossing;

    const bool sameLine = std::trunc(first.intercept) == std::trunc(LineThrough(c, d, first.steep).intercept);
    return sameLine ? std::optional(c) : std::nullopt;
}

std::optional<Point2> SolveAim(Point2 p0, Point2 p1, Point2 p2, float* weight) {
    const float toTarget = det::Atan2(p2.x - p0.x, p2.y - p0.y);
    const float offAim = std::abs(WrapAngleRad(det::Atan2(p1.x - p0.x, p1.y - p0.y) - toTarget));
    if (!(offAim < kHalfPi)) return std::nullopt;

    constexpr float kQuarterTurnsPerRadian = 0.63661975f;
    if (weight) *weight = 1.0f - std::min(offAim * kQuarterTurnsPerRadian, 1.0f);

    const Point2 middle{(p0.x + p2.x) / 2.0f, (p0.y + p2.y) / 2.0f};
    const Point2 onBisector{middle.x + det::Sin(toTarget + kHalfPi), middle.y + det::Cos(toTarget + kHalfPi)};
    return IntersectLines2D(p0, p1, middle, onBisector);
}

bool PointInSegmentCylinder(const Vec3& a, const Vec3& b, float radius, const Vec3& point) {
    const Vec3 axis = b - a;
    const float length = Length(axis);
    const Mat4 axisOntoY = Mat4::RotationY(-det::Atan2(axis.x, axis.z)) * Mat4::RotationX(-det::Acos(axis.y / length));
    const Vec3 q = TransformDirection(point - a, axisOntoY);
    return q.y >= 0.0f && q.y <= length && q.x * q.x + q.z * q.z < radius * radius;
}
