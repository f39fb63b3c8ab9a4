#pragma once

#include "platform/gfx/texture.h"

namespace gfx {

constexpr int kShOrder = 6;  ///< Bands 0 to 5.

/// One value for each real spherical harmonic; (band l, degree m) is at index l (l + 1) + m.
using ShVector = std::array<float, kShOrder * kShOrder>;

struct ShColor {
    ShVector red{}, green{}, blue{};
};

/// The orthonormal basis functions at a unit direction.
ShVector EvaluateShBasis(Float3 direction);

/// The integral over the sphere of level 0 of `cube` times each basis function.
ShColor ProjectCubeOntoSh(const Texture& cube);

}  // namespace gfx
