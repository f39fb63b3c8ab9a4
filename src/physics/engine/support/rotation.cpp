#include "physics/engine/support/rotation.h"

#include <algorithm>
#include <cmath>

#include "core/util/det_math.h"

namespace {

/// Where the plane of a unit vector turns from lying across x and y to lying across y and z.
constexpr float kInverseSqrt2 = 0.70710677f;

/// p lies in the x-y plane: n must not be near the z axis.
PlaneBasis PlaneAcrossXY(const Vec3& n) {
    const float a = n.x * n.x + n.y * n.y;
    const float k = 1.0f / std::sqrt(a);
    const Vec3 p{-n.y * k, n.x * k, 0.0f};
    return {p, {-n.z * p.y, n.z * p.x, a * k}};
}

/// p lies in the y-z plane: n must not be near the x axis.
PlaneBasis PlaneAcrossYZ(const Vec3& n) {
    const float a = n.y * n.y + n.z * n.z;
    const float k = 1.0f / std::sqrt(a);
    const Vec3 p{0.0f, -n.z * k, n.y * k};
    return {p, {a * k, -n.x * p.z, n.x * p.y}};
}

PhysQuat Scaled(const PhysQuat& q, float s) {
    return {q.w * s, q.x * s, q.y * s, q.z * s};
}

/// Rounding can take a component of a unit quaternion just past 1, where the arc sine has no value.
float SmallAngle(float component) {
    return 2.0f * det::Asin(std::clamp(component, -1.0f, 1.0f));
}

}  // namespace

float Vec3LengthD(const Vec3& v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

bool Vec3NormalizeChecked(Vec3& v) {
    const float squared = Dot(v, v);
    if (!(squared >= 1e-10f)) return false;
    v = v * (1.0f / std::sqrt(squared));
    return true;
}

PlaneBasis PlaneSpace(const Vec3& n) {
    return std::abs(n.z) < kInverseSqrt2 ? PlaneAcrossXY(n) : PlaneAcrossYZ(n);
}

PlaneBasis FrictionPlaneSpace(const Vec3& n) {
    return std::abs(n.z) > kInverseSqrt2 ? PlaneAcrossYZ(n) : PlaneAcrossXY(n);
}

Mat3 QuatToMatrix(const PhysQuat& q) {
    const auto [w, x, y, z] = q;
    return {{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y)},
             {2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x)},
             {2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y)}}};
}

// One component comes from the diagonal, chosen so that it is far from zero; the others are divided by it.
PhysQuat MatrixToQuat(const Mat3& m) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace >= 0.0f) {
        const float s = std::sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        return {0.5f * s, (m[2][1] - m[1][2]) * k, (m[0][2] - m[2][0]) * k, (m[1][0] - m[0][1]) * k};
    }

    const int a = m[0][0] >= m[1][1] && m[0][0] >= m[2][2] ? 0 : m[1][1] >= m[2][2] ? 1 : 2;
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    const float s = std::sqrt(m[a][a] - (m[b][b] + m[c][c]) + 1.0f);
    const float k = 0.5f / s;
    Vec3 v{};
    v[a] = 0.5f * s;
    v[b] = (m[a][b] + m[b][a]) * k;
    v[c] = (m[a][c] + m[c][a]) * k;
    return {(m[c][b] - m[b][c]) * k, v.x, v.y, v.z};
}

PhysQuat QuatNormalize(const PhysQuat& q) {
    const float squared = QuatDot(q, q);
    return squared > 0.0f ? Scaled(q, 1.0f / std::sqrt(squared)) : PhysQuat{};
}

float QuatDot(const PhysQuat& a, const PhysQuat& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

PhysQuat QuatConjugate(const PhysQuat& q) {
    return {q.w, -q.x, -q.y, -q.z};
}

PhysQuat QuatMultiply(const PhysQuat& a, const PhysQuat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z, a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

PhysQuat QuatMultiplyConjA(const PhysQuat& a, const PhysQuat& b) {
    return QuatMultiply(QuatConjugate(a), b);
}

PhysQuat QuatMultiplyConjB(const PhysQuat& a, const PhysQuat& b) {
    return QuatMultiply(a, QuatConjugate(b));
}

PhysQuat QuatMultiplyConjBoth(const PhysQuat& a, const PhysQuat& b) {
    return QuatMultiply(QuatConjugate(a), QuatConjugate(b));
}

PhysQuat QuatAddScaled(const PhysQuat& a, const PhysQuat& b, float s) {
    return {a.w + s * b.w, a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
}

PhysQuat QuatSlerp(const PhysQuat& a, const PhysQuat& b, float t) {
    const float dot = QuatDot(a, b);
    const PhysQuat end = dot <= 0.0f ? Scaled(b, -1.0f) : b;
    const float cosine = std::abs(dot);
    if (!(cosine < 0.999f)) return QuatNormalize(QuatAddScaled(a, QuatAddScaled(end, a, -1.0f), t));

    const float angle = det::Acos(cosine);
    const PhysQuat sum = QuatAddScaled(Scaled(a, det::Sin((1.0f - t) * angle)), end, det::Sin(t * angle));
    return Scaled(sum, 1.0f / det::Sin(angle));
}

PhysQuat AngularVelToQuatRate(const Vec3& angularVel, const PhysQuat& q) {
    return Scaled(QuatMultiply({0.0f, angularVel.x, angularVel.y, angularVel.z}, q), 0.5f);
}

Vec3 QuatToSmallAngles(const PhysQuat& q) {
    return {SmallAngle(q.x), SmallAngle(q.y), SmallAngle(q.z)};
}
