#pragma once

#include <optional>

#include "platform/gfx/types.h"

/// The matrices of the device's conventions: left-handed, row vectors, clip depth 0..w.
/// They use the C library's functions, so they are for drawing only, never for the simulation.
namespace gfx {

/// A view volume of `width` x `height` around the z axis.
Matrix Orthographic(float width, float height, float nearZ, float farZ);
/// `width` and `height` are those of the view volume at the near plane.
Matrix Perspective(float width, float height, float nearZ, float farZ);
/// `fovY` is the whole vertical angle in radians, `aspect` is width over height.
Matrix PerspectiveFov(float fovY, float aspect, float nearZ, float farZ);

/// First `a`, then `b`.
Matrix Multiply(const Matrix& a, const Matrix& b);
Matrix Transpose(const Matrix& matrix);
/// Nothing for a singular matrix.
std::optional<Matrix> Inverse(const Matrix& matrix);

/// The product that the fixed vertex stage transforms positions by. A vertex program that is given this
/// very matrix and applies it with `Transform` lands on exactly the same depths.
Matrix ObjectToClip(const Matrix& world, const Matrix& view, const Matrix& projection);

/// The zero vector stays zero.
Float3 Normalize(Float3 vector);
/// Ignores the matrix's translation.
Float3 TransformDirection(Float3 direction, const Matrix& matrix);

}  // namespace gfx
