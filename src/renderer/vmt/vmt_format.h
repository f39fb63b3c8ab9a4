#pragma once

#include <cstddef>
#include <cstdint>

/// The layout of a .vmt image file. It is little-endian.
///
/// A header; the image entries, the surface records and the palette records, each table at the next
/// multiple of 16; then the pixels of every surface and the colours of every palette, each block at the
/// next multiple of 128. An entry is one frame: a surface, or in sheet mode a rectangle of the one surface.
namespace vmt_file {

inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kEntrySize = 40;
inline constexpr std::size_t kSurfaceSize = 36;
inline constexpr std::size_t kPaletteSize = 32;
inline constexpr std::size_t kTableAlignment = 16;
inline constexpr std::size_t kDataAlignment = 128;

/// A file of this version stores no colour order: it follows from the last entry's pixel type.
inline constexpr std::uint32_t kDerivedOrderVersion = 8;
/// The colour-order mode that reverses the bytes of every frame.
inline constexpr std::uint32_t kReversedColourOrder = 3;
inline constexpr std::uint32_t kSheetFlag = 1;

/// How a surface is stored; any other number means plain.
enum class Storage : std::uint32_t { Plain = 0, Reversed = 1, Tiled = 2 };

/// The pixel types that have a meaning; the first five also serve as palette types.
enum class PixelType : std::uint32_t {
    Bgr24 = 1,
    Bgra32 = 2,
    Bgrx32 = 3,
    Bgr16 = 4,
    Bgra16 = 5,
    Rgb24 = 7,
    Rgba32 = 8,
    Rgbx32 = 9,
    Rgb16 = 10,
    Rgba16 = 11,
    ReversedIndexed8 = 14,
    ReversedIndexed4 = 15,
    Indexed4 = 16,
    Indexed8 = 17,
    OtherIndexed4 = 18,
    PaletteRgba32 = 20,
};

}  // namespace vmt_file

/// The type id in the quads, and in the animation frames, that show .vmt images.
inline constexpr std::uint32_t kVmtTypeId = 0x10564D54;
