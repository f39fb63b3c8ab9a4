#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>

/// Vectors and matrices of 32-bit floats.
///
/// A `Mat4` acts on row vectors, p' = p M, and keeps its translation in row 3; `a * b` applies `a` first. A `Mat3`
/// acts on column vectors, v' = M v. Rotations are left-handed and in radians. Everything is fit for lockstep.
///
/// The operators say most things shortest. The named operations below them take their destination first, and it may
/// be one of their sources.

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr float& operator[](std::size_t i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : z; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vec4 From(const Vec3& v, float w) { return {v.x, v.y, v.z, w}; }
    constexpr Vec3 Xyz() const { return {x, y, z}; }

    constexpr float& operator[](std::size_t i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

/// `m[row][column]`; all zeros unless given.
struct Mat3 {
    Vec3 rows[3];

    static constexpr Mat3 Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
    constexpr Vec3 Column(std::size_t c) const { return {rows[0][c], rows[1][c], rows[2][c]}; }

    constexpr Vec3& operator[](std::size_t row) { return rows[row]; }
    constexpr const Vec3& operator[](std::size_t row) const { return rows[row]; }
    friend constexpr bool operator==(const Mat3&, const Mat3&) = default;
};

/// `m[row][column]`; all zeros unless given.
struct Mat4 {
    Vec4 rows[4];

    static constexpr Mat4 Identity() { return Scaling({1, 1, 1}); }
    static constexpr Mat4 Scaling(const Vec3& s) {
        return {{{s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1}}};
    }
    static constexpr Mat4 Translation(const Vec3& t) {
        return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1}}};
    }
    static Mat4 RotationX(float angle);
    static Mat4 RotationY(float angle);
    static Mat4 RotationZ(float angle);

    constexpr Vec4 Column(std::size_t c) const { return {rows[0][c], rows[1][c], rows[2][c], rows[3][c]}; }
    /// The sixteen elements, row after row.
    std::array<float, 16> Flat() const { return std::bit_cast<std::array<float, 16>>(*this); }

    constexpr Vec4& operator[](std::size_t row) { return rows[row]; }
    constexpr const Vec4& operator[](std::size_t row) const { return rows[row]; }
    friend constexpr bool operator==(const Mat4&, const Mat4&) = default;
};

// clang-format off
constexpr Vec3 operator-(const Vec3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr Vec3 operator/(const Vec3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, const Vec3& b) { return a = a - b; }
constexpr Vec3& operator*=(Vec3& v, float s) { return v = v * s; }

constexpr Vec4 operator-(const Vec4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vec4 operator+(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator*(const Vec4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }
constexpr Vec4 operator/(const Vec4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr Vec4& operator+=(Vec4& a, const Vec4& b) { return a = a + b; }
constexpr Vec4& operator-=(Vec4& a, const Vec4& b) { return a = a - b; }
constexpr Vec4& operator*=(Vec4& v, float s) { return v = v * s; }

/// Component by component.
constexpr Vec3 Times(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec4 Times(const Vec4& a, const Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

/// `from` at 0 and `to` at 1, straight on beyond them: from + (to - from) share. For numbers, vectors and colours.
template <typename T>
constexpr T Mix(const T& from, const T& to, float share) {
    return from + (to - from) * share;
}

constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float LengthSquared(const Vec3& v) { return Dot(v, v); }
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
/// A vector without length is returned as it is.
inline Vec3 Normalized(const Vec3& v) {
    const float length = Length(v);
    return length > 0.0f ? v / length : v;
}

constexpr Vec3 operator*(const Mat3& m, const Vec3& v) { return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)}; }
constexpr Vec3 operator*(const Vec3& v, const Mat3& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }
constexpr Mat3 operator*(const Mat3& a, const Mat3& b) { return {{a[0] * b, a[1] * b, a[2] * b}}; }
constexpr Mat3 Transposed(const Mat3& m) { return {{m.Column(0), m.Column(1), m.Column(2)}}; }

constexpr Vec4 operator*(const Vec4& v, const Mat4& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w; }
constexpr Mat4 operator*(const Mat4& a, const Mat4& b) { return {{a[0] * b, a[1] * b, a[2] * b, a[3] * b}}; }
constexpr Mat4 Transposed(const Mat4& m) { return {{m.Column(0), m.Column(1), m.Column(2), m.Column(3)}}; }

/// (v, 0) M: a direction, which translation does not move.
constexpr Vec3 TransformDirection(const Vec3& v, const Mat4& m) { return (m[0] * v.x + m[1] * v.y + m[2] * v.z).Xyz(); }
/// (v, 1) M, with no division by w.
constexpr Vec3 TransformPoint(const Vec3& v, const Mat4& m) { return TransformDirection(v, m) + m[3].Xyz(); }

inline void Vec3Copy(Vec3& dst, const Vec3& src) { dst = src; }
inline void Vec4Copy(Vec4& dst, const Vec4& src) { dst = src; }
inline void Vec3Add(Vec3& dst, const Vec3& a, const Vec3& b) { dst = a + b; }
inline void Vec4Add(Vec4& dst, const Vec4& a, const Vec4& b) { dst = a + b; }
inline void Vec3Sub(Vec3& dst, const Vec3& a, const Vec3& b) { dst = a - b; }
inline void Vec4Sub(Vec4& dst, const Vec4& a, const Vec4& b) { dst = a - b; }
inline void Vec3MulComponents(Vec3& dst, const Vec3& a, const Vec3& b) { dst = Times(a, b); }
inline void Vec4MulComponents(Vec4& dst, const Vec4& a, const Vec4& b) { dst = Times(a, b); }
inline void Vec3Scale(Vec3& dst, const Vec3& v, float s) { dst = v * s; }
inline void Vec4Scale(Vec4& dst, const Vec4& v, float s) { dst = v * s; }
inline void Vec3Cross(Vec3& dst, const Vec3& a, const Vec3& b) { dst = Cross(a, b); }
inline void Vec4Cross3(Vec4& dst, const Vec4& a, const Vec4& b) { dst = Vec4::From(Cross(a.Xyz(), b.Xyz()), 0.0f); }
inline float Vec3Dot(const Vec3& a, const Vec3& b) { return Dot(a, b); }
inline float Vec3Length(const Vec3& v) { return Length(v); }
inline void Vec3TransformPoint(Vec3& dst, const Mat4& m, const Vec3& v) { dst = TransformPoint(v, m); }
inline void Vec3TransformNormal(Vec3& dst, const Mat4& m, const Vec3& v) { dst = TransformDirection(v, m); }
inline void Vec4Transform(Vec4& dst, const Mat4& m, const Vec4& v) { dst = v * m; }
/// A point: w is 1.
inline void Vec4Set(Vec4& dst, float x, float y, float z) { dst = {x, y, z, 1.0f}; }
/// The upper 3 x 3 of `m`, acting on a column vector.
inline void Mat3MulVec3(const Mat4& m, const Vec3& v, Vec3& out) {
    out = Mat3{{m[0].Xyz(), m[1].Xyz(), m[2].Xyz()}} * v;
}

inline void Mat4Identity(Mat4& m) { m = Mat4::Identity(); }
inline void MatrixIdentity(Mat4& m) { m = Mat4::Identity(); }
inline void Mat4Copy(Mat4& dst, const Mat4& src) { dst = src; }
inline void Mat4Transpose(Mat4& dst, const Mat4& src) { dst = Transposed(src); }
/// dst = b * a: `b` applies first.
inline void Mat4Multiply(Mat4& dst, const Mat4& a, const Mat4& b) { dst = b * a; }
inline void MatrixMultiply(Mat4& dst, const Mat4& a, const Mat4& b) { dst = b * a; }
inline void Mat4RotateX(Mat4& dst, const Mat4& src, float angle) { dst = src * Mat4::RotationX(angle); }
inline void Mat4RotateY(Mat4& dst, const Mat4& src, float angle) { dst = src * Mat4::RotationY(angle); }
inline void Mat4RotateZ(Mat4& dst, const Mat4& src, float angle) { dst = src * Mat4::RotationZ(angle); }
inline void MatrixRotationX(Mat4& m, float angle) { m = Mat4::RotationX(angle); }
inline void MatrixRotationY(Mat4& m, float angle) { m = Mat4::RotationY(angle); }
inline void MatrixRotationZ(Mat4& m, float angle) { m = Mat4::RotationZ(angle); }
inline void RotateDirection(const Mat3& r, const Vec3& v, Vec3& out) { out = r * v; }
// clang-format on

/// Each component into lo..hi; one that is not a number becomes `lo`.
void Vec3Clamp(Vec3& dst, const Vec3& v, float lo, float hi);
void Vec4Clamp(Vec4& dst, const Vec4& v, float lo, float hi);

/// These leave `dst` as it was when `v` has no length. The second copies w.
void Vec3Normalize(Vec3& dst, const Vec3& v);
void Vec4Normalize3(Vec4& dst, const Vec4& v);

/// `src`, then about Z, Y and X by the angles z, y and x.
void Mat4RotateEuler(Mat4& dst, const Mat4& src, const Vec3& angles);
/// About Z, X and Y, in that order, by degrees of which 180 make 3.14 radians.
void MatrixRotationEulerDeg(Mat4& m, const Vec3& degrees);

/// The inverse of a rotation and translation.
Mat4 InverseRigid(const Mat4& m);
/// The general inverse. A singular matrix gives huge or infinite elements, not an error.
Mat4 Inverse(const Mat4& m);

inline void Mat4InverseRigid(Mat4& dst, const Mat4& src) {
    dst = InverseRigid(src);
}
inline void Mat4Inverse(Mat4& dst, const Mat4& src) {
    dst = Inverse(src);
}

/// The rotation of `src` in the form that acts on column vectors. The source comes first.
void MatrixTranspose3(const Mat4& src, Mat3& dst);

/// (v, 1) M divided by its w.
void TransformCoord(Vec3& out, const Vec3& v, const Mat4& m);
/// The same, but a w of 0 is a fatal stop that leaves `out` as it was.
bool TransformCoordChecked(Vec3& out, const Vec3& v, const Mat4& m);

/// What the renderer's projection set-up leaves for the 2D screen.
struct ScreenSettings {
    float screen = 0.0f;
    float screenCopy = 0.0f;
    float aspect = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

/// An `aspect` that is not above 0 keeps the previous one.
void SetScreenSize(float screen, float aspect);
const ScreenSettings& GetScreenSettings();
