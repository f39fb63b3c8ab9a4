#pragma once

#include "core/util/math.h"

/// The upper 3 x 3 of `m`, acting on a column vector.
inline void Mat3MulVec3(const Mat4& m, const Vec3& v, Vec3& out) {
    out = Mat3{{m[0].Xyz(), m[1].Xyz(), m[2].Xyz()}} * v;
}

/// A point: w is 1.
inline void Vec4Set(Vec4& dst, float x, float y, float z) {
    dst = {x, y, z, 1.0f};
}
