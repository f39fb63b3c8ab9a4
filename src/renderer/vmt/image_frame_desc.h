#pragma once

#include <cstdint>

#include "core/util/byte_reader.h"

/// How pixels or palette colours are stored. Colour channels are named in memory order, or from bit 0 up.
struct SourceFormat {
    enum class Layout : std::uint32_t {
        Undefined = 0,
        Bgr24 = 1,
        Bgra32 = 2,
        Bgr16 = 3,  ///< Five bits each.
        Rgb24 = 4,
        Rgba32 = 5,
        Rgb16 = 6,
        Indexed4 = 9,  ///< High nibble first.
        Indexed8 = 10,
        Bgrx32 = 11,
        Rgbx32 = 12,
    };

    Layout layout = Layout::Undefined;
    bool reversed = false;  ///< From a source whose colour bytes run red first.
    bool tiled = false;     ///< In tiles of 16 bytes by 8 rows.

    bool operator==(const SourceFormat&) const = default;
};

/// Everything the 2D renderer needs to make a texture of one frame. The bytes belong to the image's owner.
struct ImageFrameDesc {
    std::uint32_t width = 0, height = 0;  ///< Of a frame with a texture of its own.
    ByteSpan pixels;
    SourceFormat format;
    ByteSpan palette;  ///< Four bytes for each colour.
    SourceFormat paletteFormat;
    /// The frame's rectangle in its sheet. Without a sheet, the size is that of the stored surface.
    std::uint32_t rectWidth = 0, rectHeight = 0, rectX = 0, rectY = 0;
};

struct SheetSize {
    std::uint32_t width = 0, height = 0;
};
