#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/types.h"

namespace gfx {

/// Texel formats. A name lists its fields from the highest bits of the little-endian texel down.
/// The numbers appear in image files.
enum class Format : std::uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,  ///< Samples with alpha 1, whatever the top byte holds.
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    P8 = 41,  ///< Indices into the device's palette.
    D24S8 = 75,
    R16F = 111,  ///< Samples as (r, 1, 1, 1), like R32F.
    A16B16G16R16F = 113,
    R32F = 114,
};

/// 0 for a number that names no format.
int BytesPerTexel(Format format);

/// One texel of a colour format other than P8.
Color DecodeTexel(Format format, const std::byte* texel);
/// Rounds to nearest; the integer formats clamp to 0..1.
void EncodeTexel(Format format, const Color& color, std::byte* texel);

/// The A8R8G8B8 texel of a colour: the inverse of `ToColor`.
Argb ToArgb(const Color& color);

/// IEEE 754 binary16.
float HalfToFloat(std::uint16_t half);
std::uint16_t FloatToHalf(float value);

}  // namespace gfx
