#pragma once

#include "core/util/math.h"

/// About Z, then X, then Y, by the angles z, x and y in radians.
Mat4 agBuildRotationXYZ(const Vec3& angles);

/// The rotation that takes the unit vector `direction` to +z and keeps +y as upright as it can. Its columns are the
/// right, up and forward axes, so its inverse points an object along `direction`.
Mat4 agBuildOrientationFromDirection(const Vec3& direction);

/// A left-handed view matrix.
Mat4 agBuildLookAtMatrix(const Vec3& eye, const Vec3& at, const Vec3& up);

/// Where the line through `p` and `q` meets the plane xyz . v + w = 0. A parallel line leaves `out` as it was.
void agLinePlaneIntersect(Vec3& out, const Vec3& p, const Vec3& q, const Vec4& plane);
