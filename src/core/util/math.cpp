#include "core/util/math.h"

#include <algorithm>
#include <utility>

#include "core/util/debug.h"
#include "core/util/det_math.h"

namespace {

constexpr std::size_t kOrder = 4;
using PivotRows = std::array<std::size_t, kOrder>;

ScreenSettings gScreenSettings;

float ClampComponent(float value, float lo, float hi) {
    if (!(value >= lo)) return lo;
    return value <= hi ? value : hi;
}

/// Factors the matrix in place into L U (Crout), choosing each pivot by its size relative to its own row.
PivotRows Mat4LuDecompose(Mat4& a) {
    constexpr float kTinyPivot = 1e-20f;

    Vec4 scale;
    for (std::size_t i = 0; i < kOrder; ++i) {
        scale[i] = 1.0f / std::max({std::abs(a[i].x), std::abs(a[i].y), std::abs(a[i].z), std::abs(a[i].w)});
    }

    PivotRows pivots{};
    for (std::size_t j = 0; j < kOrder; ++j) {
        std::size_t pivot = j;
        float largest = 0.0f;
        for (std::size_t i = 0; i < kOrder; ++i) {
            for (std::size_t k = 0; k < std::min(i, j); ++k) a[i][j] -= a[i][k] * a[k][j];
            if (const float size = scale[i] * std::abs(a[i][j]); i >= j && size >= largest) {
                largest = size;
                pivot = i;
            }
        }
        std::swap(a[j], a[pivot]);
        scale[pivot] = scale[j];
        pivots[j] = pivot;

        if (!(std::abs(a[j][j]) > 0.0f)) a[j][j] = kTinyPivot;
        const float reciprocal = 1.0f / a[j][j];
        for (std::size_t i = j + 1; i < kOrder; ++i) a[i][j] *= reciprocal;
    }
    return pivots;
}

/// Solves L U x = b.
Vec4 Mat4LuBackSubstitute(const Mat4& a, const PivotRows& pivots, Vec4 b) {
    std::size_t firstNonZero = kOrder;
    for (std::size_t i = 0; i < kOrder; ++i) {
        std::swap(b[i], b[pivots[i]]);
        for (std::size_t j = firstNonZero; j < i; ++j) b[i] -= a[i][j] * b[j];
        if (firstNonZero == kOrder && b[i] != 0.0f) firstNonZero = i;
    }
    for (std::size_t i = kOrder; i-- > 0;) {
        for (std::size_t j = i + 1; j < kOrder; ++j) b[i] -= a[i][j] * b[j];
        b[i] /= a[i][i];
    }
    return b;
}

}  // namespace

Mat4 Mat4::RotationX(float angle) {
    const float c = det::Cos(angle), s = det::Sin(angle);
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Mat4 Mat4::RotationY(float angle) {
    const float c = det::Cos(angle), s = det::Sin(angle);
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Mat4 Mat4::RotationZ(float angle) {
    const float c = det::Cos(angle), s = det::Sin(angle);
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

void Vec3Clamp(Vec3& dst, const Vec3& v, float lo, float hi) {
    for (std::size_t i = 0; i < 3; ++i) dst[i] = ClampComponent(v[i], lo, hi);
}

void Vec4Clamp(Vec4& dst, const Vec4& v, float lo, float hi) {
    for (std::size_t i = 0; i < 4; ++i) dst[i] = ClampComponent(v[i], lo, hi);
}

void Vec3Normalize(Vec3& dst, const Vec3& v) {
    if (const float length = Length(v); length > 0.0f) dst = v / length;
}

void Vec4Normalize3(Vec4& dst, const Vec4& v) {
    if (const float length = Length(v.Xyz()); length > 0.0f) dst = Vec4::From(v.Xyz() / length, v.w);
}

void Mat4RotateEuler(Mat4& dst, const Mat4& src, const Vec3& angles) {
    dst = src * Mat4::RotationZ(angles.z) * Mat4::RotationY(angles.y) * Mat4::RotationX(angles.x);
}

void MatrixRotationEulerDeg(Mat4& m, const Vec3& degrees) {
    constexpr float kRadiansPerDegree = 0.017444445f;
    const Vec3 angles = degrees * kRadiansPerDegree;
    m = Mat4::RotationZ(angles.z) * Mat4::RotationX(angles.x) * Mat4::RotationY(angles.y);
}

Mat4 InverseRigid(const Mat4& m) {
    Mat4 inverse = Mat4::Identity();
    for (std::size_t i = 0; i < 3; ++i) {
        inverse[i] = Vec4::From(m.Column(i).Xyz(), 0.0f);
        inverse[3][i] = -Dot(m[3].Xyz(), m[i].Xyz());
    }
    return inverse;
}

Mat4 Inverse(const Mat4& m) {
    Mat4 factors = m;
    const PivotRows pivots = Mat4LuDecompose(factors);
    Mat4 columns = Mat4::Identity();
    for (Vec4& column : columns.rows) column = Mat4LuBackSubstitute(factors, pivots, column);
    return Transposed(columns);
}

void MatrixTranspose3(const Mat4& src, Mat3& dst) {
    for (std::size_t i = 0; i < 3; ++i) dst[i] = src.Column(i).Xyz();
}

void TransformCoord(Vec3& out, const Vec3& v, const Mat4& m) {
    const Vec4 point = Vec4::From(v, 1.0f) * m;
    out = point.Xyz() / point.w;
}

bool TransformCoordChecked(Vec3& out, const Vec3& v, const Mat4& m) {
    const Vec4 point = Vec4::From(v, 1.0f) * m;
    if (point.w * point.w == 0.0f) {
        FatalStop("ゼロ距離エラー");
        return false;
    }
    out = point.Xyz() / point.w;
    return true;
}

void SetScreenSize(float screen, float aspect) {
    gScreenSettings = {.screen = screen,
                       .screenCopy = screen,
                       .aspect = aspect > 0.0f ? aspect : gScreenSettings.aspect,
                       .halfWidth = 320.0f,
                       .halfHeight = 240.0f};
}

const ScreenSettings& GetScreenSettings() {
    return gScreenSettings;
}
