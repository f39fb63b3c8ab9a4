#pragma once

#include <algorithm>
#include <cmath>

#include "core/util/det_math.h"

namespace decomposition {

/// Pi as a float holds it. How many passes a run makes depends on this very value.
constexpr double kHalfTurn = 3.1415927410125732;
constexpr double kFullTurn = 2 * kHalfTurn;
constexpr double kDegreesPerRadian = 57.29577791868204;

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend Point3 operator+(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Point3 operator-(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Point3 operator*(const Point3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Point3 operator/(const Point3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
    friend double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend double Length(const Point3& a) { return std::sqrt(Dot(a, a)); }
    friend Point3 Cross(const Point3& a, const Point3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    /// The axis of the component that is largest in size; the lower one of equals.
    int MainAxis() const {
        const int axis = std::abs(y) > std::abs(x) ? 1 : 0;
        return std::abs(z) > std::abs((*this)[axis]) ? 2 : axis;
    }
    double MainSize() const { return std::abs((*this)[MainAxis()]); }
};

/// The size of `a`, negative only when `b` is below zero.
template <typename T>
T TransferSign(T a, T b) {
    return b < 0 ? -std::abs(a) : std::abs(a);
}

/// The arc cosine, except that a cosine within `tolerance` of 1 or -1 counts as just that.
inline double SnappedAcos(double cosine, double tolerance) {
    return det::Acos(std::abs(cosine) > 1.0 - tolerance ? TransferSign(1.0, cosine) : cosine);
}

}  // namespace decomposition
