#pragma once

#include <limits>

#include "core/util/geometry.h"
#include "core/util/math.h"

// Rotations as bodies and joints use them. A `Mat3` acts on column vectors and takes body axes to world axes.

inline constexpr float kPhysInfinity = std::numeric_limits<float>::infinity();

/// A quaternion with its scalar part first. Starts as no rotation.
struct PhysQuat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3 Vector() const { return {x, y, z}; }
    bool operator==(const PhysQuat&) const = default;
};

/// Two unit vectors that make a right-handed frame (n, p, q) with a unit vector n.
struct PlaneBasis {
    Vec3 p;
    Vec3 q;
};

inline constexpr Vec3 kUnitAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

/// The length, computed in double precision.
float Vec3LengthD(const Vec3& v);
/// Scales `v` to unit length. Leaves it and returns false if its squared length is below 1e-10.
bool Vec3NormalizeChecked(Vec3& v);
/// `v` as `Vec3NormalizeChecked` leaves it.
inline Vec3 NormalizedChecked(Vec3 v) {
    Vec3NormalizeChecked(v);
    return v;
}
PlaneBasis PlaneSpace(const Vec3& n);
/// `PlaneSpace`'s pair, as contact friction runs along it where the surface gives no direction: p stays across x and y
/// up to and including |n.z| = 1/sqrt(2), where `PlaneSpace` has already turned to the y-z plane.
PlaneBasis FrictionPlaneSpace(const Vec3& n);

/// R^T v: for a rotation, from world axes to body axes.
inline Vec3 InverseRotate(const Mat3& r, const Vec3& v) {
    return v * r;
}

inline void Mat3SetIdentity(Mat3& r) {
    r = Mat3::Identity();
}
/// Zero but for the first three entries of the diagonal.
inline void Mat4SetIdentity3(Mat4& m) {
    m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}};
}
inline Mat3 Mat3Transpose(const Mat3& a) {
    return Transposed(a);
}
inline Mat3 Mat3Multiply(const Mat3& a, const Mat3& b) {
    return a * b;
}
inline Mat3 Mat3MultiplyTransposed(const Mat3& a, const Mat3& b) {
    return Transposed(a) * b;
}
inline Mat3 Mat3MultiplyByTransposed(const Mat3& a, const Mat3& b) {
    return a * Transposed(b);
}

Mat3 QuatToMatrix(const PhysQuat& q);
PhysQuat MatrixToQuat(const Mat3& r);
/// `q` at unit length, or no rotation if it has no length.
[[nodiscard]] PhysQuat QuatNormalize(const PhysQuat& q);

float QuatDot(const PhysQuat& a, const PhysQuat& b);
PhysQuat QuatConjugate(const PhysQuat& q);
/// a b: the rotation b, then a.
PhysQuat QuatMultiply(const PhysQuat& a, const PhysQuat& b);
/// conj(a) b
PhysQuat QuatMultiplyConjA(const PhysQuat& a, const PhysQuat& b);
/// a conj(b)
PhysQuat QuatMultiplyConjB(const PhysQuat& a, const PhysQuat& b);
/// conj(a) conj(b)
PhysQuat QuatMultiplyConjBoth(const PhysQuat& a, const PhysQuat& b);
/// a + s b, component by component.
PhysQuat QuatAddScaled(const PhysQuat& a, const PhysQuat& b, float s);

/// From `a` at t = 0 to `b` at t = 1, the shorter way round.
PhysQuat QuatSlerp(const PhysQuat& a, const PhysQuat& b, float t);
/// dq/dt for an angular velocity in world axes.
PhysQuat AngularVelToQuatRate(const Vec3& angularVel, const PhysQuat& q);
/// The angles about the three axes, in radians. Exact for a turn about one of them, else close while they are small.
Vec3 QuatToSmallAngles(const PhysQuat& q);

/// Where something is and how it is turned, in the physics frame. `rotation` is always the matrix of `quaternion`.
struct BodyPose {
    Vec3 position{};
    PhysQuat quaternion;
    Mat3 rotation = Mat3::Identity();

    /// Normalises `q` first.
    void SetOrientation(const PhysQuat& q) {
        quaternion = QuatNormalize(q);
        rotation = QuatToMatrix(quaternion);
    }
};

/// A rotation and then a translation, in the physics frame.
struct PhysTransform {
    Mat3 rotation = Mat3::Identity();
    Vec3 position{};

    Vec3 ToWorld(const Vec3& point) const { return rotation * point + position; }
    Vec3 FromWorld(const Vec3& point) const { return InverseRotate(rotation, point - position); }
};
