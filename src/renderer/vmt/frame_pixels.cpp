#include "renderer/vmt/frame_pixels.h"

#include <algorithm>

using Layout = SourceFormat::Layout;

namespace {

constexpr std::uint32_t kMaxEdge = 1 << 15;
constexpr std::uint64_t kTileBytesWide = 16;
constexpr std::uint64_t kTileRows = 8;
constexpr std::size_t kMaxPaletteColours = 256;
constexpr gfx::Argb kOpaque = 0xFF000000;

std::uint64_t BitsPerPixel(Layout layout) {
    switch (layout) {
        case Layout::Indexed4: return 4;
        case Layout::Indexed8: return 8;
        case Layout::Bgr16:
        case Layout::Rgb16: return 16;
        case Layout::Bgr24:
        case Layout::Rgb24: return 24;
        default: return 32;
    }
}

gfx::Argb SwapRedAndBlue(gfx::Argb colour) {
    return (colour & 0xFF00FF00) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
}

gfx::Argb Expand555(std::uint32_t pixel) {
    const auto channel = [pixel](int shift) {
        const std::uint32_t value = pixel >> shift & 0x1F;
        return value << 3 | value >> 2;
    };
    return kOpaque | channel(10) << 16 | channel(5) << 8 | channel(0);
}

gfx::Argb DecodeColour(Layout layout, std::uint32_t value) {
    switch (layout) {
        case Layout::Bgr24: return kOpaque | value;
        case Layout::Rgb24: return kOpaque | SwapRedAndBlue(value);
        case Layout::Bgr16: return Expand555(value);
        case Layout::Rgb16: return SwapRedAndBlue(Expand555(value));
        case Layout::Rgba32: return SwapRedAndBlue(value);
        default: return value;
    }
}

bool IsOneOf(Layout layout, std::initializer_list<Layout> layouts) {
    return std::ranges::find(layouts, layout) != layouts.end();
}

bool HasConversionOutsideSheet(const SourceFormat& format) {
    using enum SourceFormat::Layout;
    if (format.reversed) return !format.tiled && IsOneOf(format.layout, {Rgb24, Rgba32, Rgb16, Indexed8});
    if (format.tiled) return IsOneOf(format.layout, {Rgba32, Rgb16, Indexed4, Indexed8});
    return IsOneOf(format.layout, {Bgr24, Bgra32, Bgr16, Indexed4, Indexed8});
}

}  // namespace

FramePixels FramePixels::Of(const ImageFrameDesc& frame) {
    FramePixels pixels;
    pixels.data_ = frame.pixels;
    pixels.pitch_ = frame.width * BitsPerPixel(frame.format.layout) / 8;
    pixels.tiled_ = frame.format.tiled;
    pixels.width_ = frame.width;
    pixels.height_ = frame.height;
    pixels.bounds_ = {frame.width, frame.height};
    if (!HasConversionOutsideSheet(frame.format)) return pixels;

    pixels.layout_ = frame.format.layout;
    if (!pixels.IsIndexed()) return pixels;
    // Rows are whole bytes, rounded down: a 4-bit frame of odd width has no last column.
    if (pixels.layout_ == Layout::Indexed4) pixels.width_ &= ~1u;
    if (frame.format.reversed) {
        pixels.UseInterleavedPalette(frame.palette);
    } else if (frame.format.tiled) {
        pixels.UsePalette(frame.palette, Layout::Rgba32);
    } else {
        pixels.UseStatedPalette(frame);
    }
    return pixels;
}

FramePixels FramePixels::InSheet(const ImageFrameDesc& frame, const ImageFrameDesc& firstFrame, SheetSize sheet) {
    FramePixels pixels;
    pixels.data_ = firstFrame.pixels;
    pixels.pitch_ = sheet.height == 0 ? 0 : firstFrame.pixels.size() / sheet.height;
    pixels.tiled_ = firstFrame.format.tiled;
    pixels.x_ = frame.rectX;
    pixels.y_ = frame.rectY;
    pixels.width_ = frame.rectWidth;
    pixels.height_ = frame.rectHeight;
    pixels.bounds_ = sheet;
    if (IsOneOf(frame.format.layout, {Layout::Bgrx32, Layout::Rgbx32})) return pixels;

    pixels.layout_ = frame.format.layout;
    if (pixels.IsIndexed()) pixels.UseStatedPalette(frame);
    return pixels;
}

bool FramePixels::Fits() const {
    if (bounds_.width > kMaxEdge || bounds_.height > kMaxEdge) return false;
    if (!FitsIn(x_, width_, bounds_.width) || !FitsIn(y_, height_, bounds_.height)) return false;
    if (layout_ == Layout::Undefined || width_ == 0 || height_ == 0) return true;

    const std::uint64_t lastByteInRow = ((x_ + width_) * BitsPerPixel(layout_) - 1) / 8;
    if (lastByteInRow >= pitch_ || OffsetOf(lastByteInRow, y_ + height_ - 1) >= data_.size()) return false;
    return !IsIndexed() || AreIndicesInPalette();
}

void FramePixels::CopyTo(gfx::Texture& texture) const {
    if (layout_ == Layout::Undefined || !Fits()) return;
    if (!FitsIn(x_, width_, texture.Width()) || !FitsIn(y_, height_, texture.Height())) return;

    if (texture.GetFormat() == gfx::Format::A8R8G8B8) {
        Fill<gfx::Argb>(texture, &FramePixels::ColourAt);
    } else if (texture.GetFormat() == gfx::Format::A1R5G5B5 && layout_ == Layout::Bgr16) {
        Fill<std::uint16_t>(texture, &FramePixels::ValueAt);
    }
}

void FramePixels::UseStatedPalette(const ImageFrameDesc& frame) {
    const bool blueFirst = frame.paletteFormat == SourceFormat{Layout::Bgra32};
    const bool redFirst = frame.paletteFormat == SourceFormat{Layout::Rgba32} && !frame.format.reversed;
    if (blueFirst || redFirst) {
        UsePalette(frame.palette, frame.paletteFormat.layout);
    } else {
        layout_ = Layout::Undefined;
    }
}

void FramePixels::UsePalette(ByteSpan palette, Layout paletteLayout) {
    palette_ = ByteReader(palette).ReadArray<gfx::Argb>(std::min(palette.size() / 4, kMaxPaletteColours));
    for (gfx::Argb& colour : palette_) colour = DecodeColour(paletteLayout, colour);
}

/// In such a palette the middle two eighths of every 32 colours change places, and alpha 128 is opaque.
void FramePixels::UseInterleavedPalette(ByteSpan palette) {
    constexpr std::size_t kGroup = 32;
    UsePalette(palette, Layout::Rgba32);
    palette_.resize(palette_.size() / kGroup * kGroup);
    for (auto group = palette_.begin(); group != palette_.end(); group += kGroup) {
        std::swap_ranges(group + 8, group + 16, group + 16);
    }
    for (gfx::Argb& colour : palette_) colour = ((colour >> 24) * 255 / 128) << 24 | (colour & ~kOpaque);
}

std::uint64_t FramePixels::OffsetOf(std::uint64_t byteInRow, std::uint64_t y) const {
    if (!tiled_) return y * pitch_ + byteInRow;
    const std::uint64_t tilesPerBand = (pitch_ + kTileBytesWide - 1) / kTileBytesWide;
    const std::uint64_t tile = y / kTileRows * tilesPerBand + byteInRow / kTileBytesWide;
    return (tile * kTileRows + y % kTileRows) * kTileBytesWide + byteInRow % kTileBytesWide;
}

std::uint32_t FramePixels::ValueAt(std::uint32_t x, std::uint32_t y) const {
    if (layout_ == Layout::Indexed4) return data_[OffsetOf(x / 2, y)] >> (x % 2 == 0 ? 4 : 0) & 0xF;

    const std::uint64_t size = BitsPerPixel(layout_) / 8;
    std::uint32_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i) value |= std::uint32_t{data_[OffsetOf(x * size + i, y)]} << (8 * i);
    return value;
}

gfx::Argb FramePixels::ColourAt(std::uint32_t x, std::uint32_t y) const {
    return IsIndexed() ? palette_[ValueAt(x, y)] : DecodeColour(layout_, ValueAt(x, y));
}

bool FramePixels::AreIndicesInPalette() const {
    if (palette_.size() >= std::size_t{1} << BitsPerPixel(layout_)) return true;
    for (std::uint32_t y = y_; y < y_ + height_; ++y) {
        for (std::uint32_t x = x_; x < x_ + width_; ++x) {
            if (ValueAt(x, y) >= palette_.size()) return false;
        }
    }
    return true;
}

template <typename Texel>
void FramePixels::Fill(gfx::Texture& texture, auto texelAt) const {
    const gfx::WriteLock lock = texture.Lock();
    for (std::uint32_t y = y_; y < y_ + height_; ++y) {
        const std::span<Texel> row = lock.As<Texel>().subspan(std::size_t{y} * texture.Width());
        for (std::uint32_t x = x_; x < x_ + width_; ++x) row[x] = static_cast<Texel>((this->*texelAt)(x, y));
    }
}
