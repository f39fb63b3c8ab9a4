#pragma once

#include "platform/gfx/device.h"

/// A texture whose size is the image's rounded up to powers of two. The image lies unscaled at the top left and the
/// rest is transparent black. Null for a size or format that cannot be had.
///
/// Each smaller level averages 2 x 2 texels of the one before (box), or weighs 4 x 4 of them (triangle).
enum class AgMipFilter { Box, Triangle };
gfx::TexturePtr agBuildTexture(const gfx::Image& image, gfx::Format format, int levels, AgMipFilter filter);

/// The same with palette indices for texels. The first 256 colours met make the palette; others take the nearest.
gfx::TexturePtr agBuildPaletteTexture(const gfx::Image& image, int levels, AgMipFilter filter, gfx::Palette& palette);

// The operations below work on A8R8G8B8, A4R4G4B4 and A1R5G5B5. On any other format they change nothing and are false.

/// Texels of level 0 that have the opaque colour `key` become transparent.
bool agApplyColourKey(gfx::Texture& texture, gfx::Argb key);

/// The alpha of level 0 becomes its largest colour component.
bool agAlphaFromBrightness(gfx::Texture& texture);

/// The alpha of level 0 becomes the red of `source`, which must have the same size and format.
bool agAlphaFromImage(gfx::Texture& texture, const gfx::Texture& source);

/// Turns the brightness of every level into the normals of a surface of that height. A8R8G8B8 only.
bool agHeightToNormalMap(gfx::Texture& texture);
