#include "content/formats/vmt/vmt_writer.h"

#include <stdexcept>

#include "core/util/byte_writer.h"

namespace content {
namespace {

using namespace vmt_file;

/// A pointer word, and the size of what it would point at.
void WriteCount(ByteWriter& out, const auto& items) {
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(items.size()));
}

void WriteRecord(ByteWriter& out, const VmtEntry& entry) {
    out.U32(0);
    out.U32(entry.surface);
    out.I32(entry.palette);
    out.WriteArray(std::array{entry.rectX, entry.rectY, entry.rectWidth, entry.rectHeight, entry.width, entry.height});
}

void WriteRecord(ByteWriter& out, const VmtSurface& surface) {
    out.Write(surface.storage);
    out.Write(surface.type);
    out.U32(surface.width);
    out.U32(surface.height);
    WriteCount(out, surface.pixels);
}

void WriteRecord(ByteWriter& out, const VmtPalette& palette) {
    out.Write(palette.type);
    WriteCount(out, palette.colours);
}

void WriteTable(ByteWriter& out, const auto& records, std::size_t recordSize) {
    if (!records.empty()) out.AlignTo(kTableAlignment);
    for (const auto& record : records) {
        const std::size_t end = out.Size() + recordSize;
        WriteRecord(out, record);
        out.PadTo(end);
    }
}

void WriteBlock(ByteWriter& out, const Bytes& block) {
    if (!block.empty()) out.AlignTo(kDataAlignment);
    out.Append(block);
}

}  // namespace

VmtPicture VmtFile::AddPicture(int width, int height, std::span<const gfx::Argb> pixels) {
    if (width * height != std::ssize(pixels)) throw std::invalid_argument("a picture's pixels do not match its size");

    ByteWriter bytes;
    bytes.WriteArray(pixels);
    entries.push_back({.surface = static_cast<std::uint32_t>(surfaces.size())});
    surfaces.push_back({.width = static_cast<std::uint32_t>(width),
                        .height = static_cast<std::uint32_t>(height),
                        .pixels = bytes.Finish()});
    return {static_cast<std::uint32_t>(entries.size() - 1), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(height)};
}

Bytes WriteVmt(const VmtFile& file) {
    ByteWriter out;
    out.Zeros(8);
    out.U32(file.version);
    out.Zeros(4);
    WriteCount(out, file.entries);
    WriteCount(out, file.surfaces);
    WriteCount(out, file.palettes);
    out.U32(file.colourOrder);
    out.U32(file.sheet ? kSheetFlag : 0);

    WriteTable(out, file.entries, kEntrySize);
    WriteTable(out, file.surfaces, kSurfaceSize);
    WriteTable(out, file.palettes, kPaletteSize);
    for (const VmtSurface& surface : file.surfaces) WriteBlock(out, surface.pixels);
    for (const VmtPalette& palette : file.palettes) WriteBlock(out, palette.colours);
    return out.Finish();
}

}  // namespace content
