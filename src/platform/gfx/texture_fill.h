#pragma once

#include <functional>

#include "platform/gfx/texture.h"

namespace gfx {

/// Sets every texel of every level to `colorAt(coordinates of its centre, size of one texel)`.
void FillTexture(Texture& texture, const std::function<Color(Float2, Float2)>& colorAt);

/// Sets every texel of every face and level to `colorAt(direction of its centre)`; see `CubeDirection`.
void FillCubeTexture(Texture& cube, const std::function<Color(Float3)>& colorAt);

/// The point of the cube from -1 to 1 that lies at coordinates (u, v) of a face. Not normalised.
Float3 CubeDirection(CubeFace face, float u, float v);

/// Copies a level of a 2D texture, converting its format. False when the two differ in size.
bool CopyLevel(Texture& destination, int destinationLevel, const Texture& source, int sourceLevel);

}  // namespace gfx
