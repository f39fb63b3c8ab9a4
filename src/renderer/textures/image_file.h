#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"

/// Image files, recognised by their content: BMP, TGA, PNG, JPEG and DDS. A file that is cut short is refused whole.

/// The largest width or height that is decoded.
inline constexpr int kMaxImageSize = 4096;

/// The picture; of a cube map, its first face.
std::optional<gfx::Image> agDecodeImage(std::span<const std::uint8_t> file);

/// A cube of one level from a DDS cube map, resampled linearly to `edge`. Null for any other file.
gfx::TexturePtr agDecodeCubeTexture(std::span<const std::uint8_t> file, int edge, gfx::Format format);

/// The first palette colour of a BMP of at most 8 bits, opaque. Reports the header on standard output.
std::optional<gfx::Argb> agReadBmpKeyColour(std::span<const std::uint8_t> file);
