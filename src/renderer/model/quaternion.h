#pragma once

#include "core/util/math.h"

/// The rotation of the unit quaternion (x, y, z, w). On row vectors it turns against the usual sense, so model files
/// hold the conjugate of the usual quaternion.
Mat4 agQuatToMatrix(const Vec4& q);

/// Blends linearly along the shorter way, for which `b` may be negated in place. The result is not normalised.
Vec4 agQuatLerp(const Vec4& a, Vec4& b, float t);

/// A quaternion without length is returned as it is.
Vec4 agQuatNormalize(const Vec4& q);
