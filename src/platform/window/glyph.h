#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class GlyphFace {
    Japanese,  ///< Fixed pitch: a full-width character is as wide as the font is high, a half-width one half that.
    Latin,
    Symbol,
};

struct GlyphStyle {
    int height = 16;  ///< In pixels.
    bool bold = false;
    bool italic = false;
    GlyphFace face = GlyphFace::Japanese;
};

struct Glyph {
    int width = 0;
    int height = 0;
    int advance = 0;                     ///< How far the character moves the pen.
    std::vector<std::uint8_t> coverage;  ///< 0..255, `width` a row, top row first.
};

/// Draws one antialiased character into a cell: at its top, and with its advance centred across it.
/// Main thread only. Works with no display, and starts a `Toolkit` for that if the program has none.
Glyph RasterizeGlyph(char16_t character, const GlyphStyle& style, int cellWidth, int cellHeight);

/// How many device pixels an inch of text takes upwards on the main screen, as the desktop is set up.
/// Main thread only. Like `RasterizeGlyph`, works with no display.
int ScreenPixelsPerInch();

}  // namespace platform
