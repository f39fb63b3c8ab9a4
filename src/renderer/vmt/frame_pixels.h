#pragma once

#include <vector>

#include "platform/gfx/texture.h"
#include "renderer/vmt/image_frame_desc.h"

/// The stored pixels of one frame, and their conversion into a texture.
///
/// Only some pairs of pixel and palette format have a conversion, and not the same ones within a sheet as
/// outside. A frame of any other format is valid, and stays blank.
class FramePixels {
public:
    /// A frame that goes to the top left of a texture of its own.
    static FramePixels Of(const ImageFrameDesc& frame);
    /// A frame that keeps its place in a sheet, whose pixels are those of `firstFrame`.
    static FramePixels InSheet(const ImageFrameDesc& frame, const ImageFrameDesc& firstFrame, SheetSize sheet);

    /// Whether the frame lies within its sheet, and every pixel and palette colour that it needs is there.
    bool Fits() const;
    /// Writes nothing unless the frame fits, both its data and the texture.
    void CopyTo(gfx::Texture& texture) const;

private:
    using Layout = SourceFormat::Layout;

    bool IsIndexed() const { return layout_ == Layout::Indexed4 || layout_ == Layout::Indexed8; }
    void UseStatedPalette(const ImageFrameDesc& frame);
    void UsePalette(ByteSpan palette, Layout paletteLayout);
    void UseInterleavedPalette(ByteSpan palette);

    std::uint64_t OffsetOf(std::uint64_t byteInRow, std::uint64_t y) const;
    /// The stored bits of a pixel, little-endian.
    std::uint32_t ValueAt(std::uint32_t x, std::uint32_t y) const;
    gfx::Argb ColourAt(std::uint32_t x, std::uint32_t y) const;
    bool AreIndicesInPalette() const;
    template <typename Texel>
    void Fill(gfx::Texture& texture, auto texelAt) const;

    Layout layout_ = Layout::Undefined;  ///< Undefined when there is no conversion.
    ByteSpan data_;
    std::uint64_t pitch_ = 0;
    bool tiled_ = false;
    std::vector<gfx::Argb> palette_;
    std::uint32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    SheetSize bounds_;
};
