#pragma once

#include <span>
#include <vector>

#include "core/util/byte_reader.h"
#include "platform/gfx/types.h"
#include "renderer/vmt/vmt_format.h"

namespace content {

struct VmtEntry {
    std::uint32_t surface = 0;
    std::int32_t palette = -1;
    std::uint32_t rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;  ///< Within the sheet.
    std::uint32_t width = 0, height = 0;                                ///< Without a sheet; 0 for the surface's.
};

struct VmtSurface {
    vmt_file::Storage storage = vmt_file::Storage::Plain;
    vmt_file::PixelType type = vmt_file::PixelType::Bgra32;
    std::uint32_t width = 0, height = 0;
    Bytes pixels;
};

struct VmtPalette {
    vmt_file::PixelType type = vmt_file::PixelType::Bgra32;
    Bytes colours;
};

/// What an animation needs to know of an entry in order to show it.
struct VmtPicture {
    std::uint32_t entry = 0;
    std::uint16_t width = 0, height = 0;
    std::int16_t atlasX = 0, atlasY = 0;
};

/// The contents of a .vmt file. The defaults and AddPicture give the plain 32-bit form.
struct VmtFile {
    std::uint32_t version = 1;
    std::uint32_t colourOrder = 0;
    bool sheet = false;
    std::vector<VmtEntry> entries;
    std::vector<VmtSurface> surfaces;
    std::vector<VmtPalette> palettes;

    /// Adds an entry with a surface of its own. `pixels` have straight alpha and run row by row from the top.
    VmtPicture AddPicture(int width, int height, std::span<const gfx::Argb> pixels);
};

Bytes WriteVmt(const VmtFile& file);

}  // namespace content
