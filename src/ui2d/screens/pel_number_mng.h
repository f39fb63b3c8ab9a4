#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "platform/window/events.h"
#include "ui2d/draw/yat_sprite.h"

enum class DigitSize { S, M, L, LL };

/// Draws figures from the digit images. A few sprites are reused by rewriting their texels, so that no frame reads a
/// file or makes a texture after a slot's first use. Main thread only.
class CPelNumberMng {
public:
    static constexpr int kSeparator = 10;  ///< The glyph behind the ten figures.
    static constexpr int kSlotCount = 32;

    /// The edge of the texture that an image's edge is padded to; 0 below two texels.
    static constexpr unsigned RoundUpPow2(unsigned texels) { return texels < 2 ? 0 : std::bit_ceil(texels); }

    /// A glyph whose file is missing, bad, or of other dimensions than the first of its size is never drawn.
    void LoadDigits();
    void ReleaseDigits();

    /// For this frame only, with its top left at a client pixel. Any other glyph than 0 to 9 is the separator.
    /// What finds no slot is dropped.
    void QueueDigit(platform::Point position, int glyph, DigitSize size);
    void DrawQueued();

private:
    static constexpr int kGlyphCount = 11;
    static constexpr int kSizeCount = 4;

    struct Glyphs {
        platform::Extent image;
        platform::Extent texture;  ///< The image, padded.
        std::array<std::vector<std::byte>, kGlyphCount> texels;
    };

    struct Slot {
        bool inUse = false;
        platform::Point position;
        DigitSize size = DigitSize::S;
        yatSpritePtr sprite;
    };

    static yatSpritePtr MakeDigitSprite(int glyph, DigitSize size);
    void CacheGlyph(DigitSize size, int glyph);
    Glyphs& GlyphsOf(DigitSize size) { return glyphs_[static_cast<std::size_t>(size)]; }

    std::array<Glyphs, kSizeCount> glyphs_;
    std::array<Slot, kSlotCount> slots_;
};
