#include "renderer/vmt/vmt_image.h"

#include "renderer/vmt/frame_pixels.h"
#include "renderer/vmt/vmt_format.h"

using namespace vmt_file;
using Layout = SourceFormat::Layout;

namespace {

struct Entry {
    std::uint32_t surface, palette;
    std::uint32_t rectX, rectY, rectWidth, rectHeight;
    std::uint32_t width, height;  ///< 0 for the surface's.
};

struct Surface {
    Storage storage;
    PixelType type;
    std::uint32_t width, height;
    std::uint32_t dataSize;
    ByteSpan data;
};

struct Palette {
    PixelType type;
    std::uint32_t dataSize;
    ByteSpan data;
};

struct Tables {
    bool reversed = false, sheet = false;
    std::vector<Entry> entries;
    std::vector<Surface> surfaces;
    std::vector<Palette> palettes;
};

std::uint32_t ReadBehindPointer(ByteReader& in) {
    in.Skip(4);
    return in.U32();
}

Entry ReadEntry(ByteReader in) {
    in.Skip(4);
    return {in.U32(), in.U32(), in.U32(), in.U32(), in.U32(), in.U32(), in.U32(), in.U32()};
}

Surface ReadSurface(ByteReader in) {
    return {Storage{in.U32()}, PixelType{in.U32()}, in.U32(), in.U32(), ReadBehindPointer(in)};
}

Palette ReadPalette(ByteReader in) {
    return {PixelType{in.U32()}, ReadBehindPointer(in)};
}

template <typename Record>
std::vector<Record> ReadTable(ByteReader& in, std::size_t count, std::size_t recordSize, Record (*read)(ByteReader)) {
    std::vector<Record> records;
    if (count > 0) in.AlignTo(kTableAlignment);
    if (!in.Expect(count, recordSize)) return records;
    while (records.size() < count) records.push_back(read(in.Sub(recordSize)));
    return records;
}

void ReadBlocks(ByteReader& in, auto& records) {
    for (auto& record : records) {
        if (record.dataSize == 0) continue;
        in.AlignTo(kDataAlignment);
        record.data = in.Take(record.dataSize);
    }
}

std::optional<Tables> ReadTables(ByteSpan file) {
    ByteReader in(file);
    in.Skip(8);
    const std::uint32_t version = in.U32();
    in.Skip(4);
    const std::uint32_t entryCount = ReadBehindPointer(in);
    const std::uint32_t surfaceCount = ReadBehindPointer(in);
    const std::uint32_t paletteCount = ReadBehindPointer(in);

    Tables tables{.reversed = in.U32() == kReversedColourOrder,
                  .sheet = (in.U32() & kSheetFlag) != 0,
                  .entries = ReadTable(in, entryCount, kEntrySize, ReadEntry),
                  .surfaces = ReadTable(in, surfaceCount, kSurfaceSize, ReadSurface),
                  .palettes = ReadTable(in, paletteCount, kPaletteSize, ReadPalette)};
    ReadBlocks(in, tables.surfaces);
    ReadBlocks(in, tables.palettes);
    for (const Entry& entry : tables.entries) {
        if (entry.surface >= tables.surfaces.size()) in.Fail();
    }
    if (!in.Ok()) return std::nullopt;

    if (version == kDerivedOrderVersion && !tables.entries.empty()) {
        tables.reversed = tables.surfaces[tables.entries.back().surface].type == PixelType::Bgr24;
    }
    return tables;
}

SourceFormat PixelFormatOf(PixelType type) {
    switch (type) {
        case PixelType::Bgr24: return {Layout::Bgr24};
        case PixelType::Bgra32: return {Layout::Bgra32};
        case PixelType::Bgrx32: return {Layout::Bgrx32};
        case PixelType::Bgr16:
        case PixelType::Bgra16: return {Layout::Bgr16};
        case PixelType::Rgb24: return {Layout::Rgb24};
        case PixelType::Rgba32: return {Layout::Rgba32};
        case PixelType::Rgbx32: return {Layout::Rgbx32};
        case PixelType::Rgb16:
        case PixelType::Rgba16: return {Layout::Rgb16};
        case PixelType::ReversedIndexed8: return {.layout = Layout::Indexed8, .reversed = true};
        case PixelType::ReversedIndexed4: return {.layout = Layout::Indexed4, .reversed = true};
        case PixelType::Indexed4:
        case PixelType::OtherIndexed4: return {Layout::Indexed4};
        case PixelType::Indexed8: return {Layout::Indexed8};
        default: return {};
    }
}

Layout PaletteLayoutOf(PixelType type) {
    switch (type) {
        case PixelType::Bgr24: return Layout::Bgr24;
        case PixelType::Bgra32:
        case PixelType::Bgrx32: return Layout::Bgra32;
        case PixelType::Bgr16:
        case PixelType::Bgra16: return Layout::Bgr16;
        case PixelType::Rgba32:
        case PixelType::PaletteRgba32: return Layout::Rgba32;
        case PixelType::Rgb16:
        case PixelType::Rgba16: return Layout::Rgb16;
        default: return Layout::Undefined;
    }
}

ImageFrameDesc Describe(const Entry& entry, const Tables& tables) {
    const Surface& surface = tables.surfaces[entry.surface];
    ImageFrameDesc frame{.pixels = surface.data,
                         .format = PixelFormatOf(surface.type),
                         .rectWidth = tables.sheet ? entry.rectWidth : surface.width,
                         .rectHeight = tables.sheet ? entry.rectHeight : surface.height,
                         .rectX = entry.rectX,
                         .rectY = entry.rectY};
    frame.format.reversed |= tables.reversed || surface.storage == Storage::Reversed;
    frame.format.tiled = surface.storage == Storage::Tiled;
    if (!tables.sheet) {
        frame.width = entry.width != 0 ? entry.width : surface.width;
        frame.height = entry.height != 0 ? entry.height : surface.height;
    }
    if (entry.palette < tables.palettes.size()) {
        const Palette& palette = tables.palettes[entry.palette];
        frame.palette = palette.data;
        frame.paletteFormat = {.layout = PaletteLayoutOf(palette.type),
                               .reversed = surface.storage == Storage::Reversed};
    }
    return frame;
}

}  // namespace

std::optional<VmtImage> ReadVmtImage(ByteSpan file) {
    const std::optional<Tables> tables = ReadTables(file);
    if (!tables || (tables->sheet && tables->surfaces.empty())) return std::nullopt;

    VmtImage image{.file = file};
    if (tables->sheet) image.sheet = {tables->surfaces.front().width, tables->surfaces.front().height};
    for (const Entry& entry : tables->entries) {
        const ImageFrameDesc& frame = image.frames.emplace_back(Describe(entry, *tables));
        const FramePixels pixels =
            image.sheet ? FramePixels::InSheet(frame, image.frames.front(), *image.sheet) : FramePixels::Of(frame);
        if (!pixels.Fits()) return std::nullopt;
    }
    return image;
}
