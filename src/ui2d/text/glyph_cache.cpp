#include "ui2d/text/glyph_cache.h"

#include <algorithm>
#include <optional>

#include "core/util/debug.h"
#include "platform/text/encoding.h"
#include "platform/window/glyph.h"

namespace {

/// The character itself if code page 932 has it; else a stand-in that takes the same room in a line.
char16_t ShownFor(char16_t character) {
    if (character == u'?' || platform::Utf16ToCp932({&character, 1}) != "?") return character;
    return character < kFirstFullWidth ? u'?' : u'〓';
}

std::uint16_t WhiteTexel(std::uint8_t coverage) {
    const int alpha = coverage >> 4;
    return alpha == 0 ? 0 : static_cast<std::uint16_t>(alpha << 12 | 0xFFF);
}

/// One texel for a blank glyph, as a quad cannot be empty.
yatBox InkOf(const platform::Glyph& glyph) {
    std::optional<yatBox> ink;
    for (int i = 0; i < glyph.width * glyph.height; ++i) {
        if (WhiteTexel(glyph.coverage[i]) == 0) continue;
        const float x = static_cast<float>(i % glyph.width), y = static_cast<float>(i / glyph.width);
        ink = ink ? yatBox{std::min(ink->left, x), ink->top, std::max(ink->right, x + 1), y + 1}
                  : yatBox{x, y, x + 1, y + 1};
    }
    return ink.value_or(yatBox{0, 0, 1, 1});
}

}  // namespace

GlyphCache::GlyphCache(gfx::TexturePtr texture, int cellSize, int fontHeight, bool bold)
    : texture_(std::move(texture)),
      cellSize_(cellSize),
      fontHeight_(fontHeight),
      bold_(bold),
      cellsPerRow_(texture_->Width() / cellSize),
      cells_(cellsPerRow_ * cellsPerRow_) {}

int GlyphCache::Register(char16_t character, bool symbolFace) {
    if (Find(character) != kNoCell) return Find(character);

    const int cell = TakeUnusedCell();
    if (cell == kNoCell) {
        DebugTrace("no free glyph cell for U+%04X", character);
        return kNoCell;
    }
    if (Find(cells_[cell].character) == cell) cellOfCharacter_[cells_[cell].character] = kNoCell;
    cellOfCharacter_[character] = static_cast<std::uint16_t>(cell);
    cells_[cell] = {.character = character, .used = true};
    Rasterise(cell, symbolFace);
    return cell;
}

const GlyphCache::Cell& GlyphCache::Use(int cell) {
    cells_[cell].used = true;
    return cells_[cell];
}

void GlyphCache::ClearUse() {
    for (Cell& cell : cells_) cell.used = false;
}

int GlyphCache::TakeUnusedCell() {
    for (int tries = 1; tries < GetCellCount(); ++tries) {
        const int cell = nextCell_;
        nextCell_ = cell + 1 < GetCellCount() ? cell + 1 : 1;
        if (!cells_[cell].used) return cell;
    }
    return kNoCell;
}

void GlyphCache::Rasterise(int cell, bool symbolFace) {
    const char16_t shown = ShownFor(cells_[cell].character);
    const platform::GlyphStyle style{.height = fontHeight_,
                                     .bold = bold_,
                                     .face = symbolFace ? platform::GlyphFace::Symbol : platform::GlyphFace::Japanese};
    const platform::Glyph glyph = platform::RasterizeGlyph(shown, style, cellSize_, cellSize_);

    const int left = cell % cellsPerRow_ * cellSize_, top = cell / cellsPerRow_ * cellSize_;
    const int edge = texture_->Width();
    const gfx::WriteLock lock = texture_->Lock();
    for (int y = 0; y < cellSize_; ++y) {
        const std::span<std::uint16_t> row = lock.As<std::uint16_t>().subspan((top + y) * edge + left);
        for (int x = 0; x < cellSize_; ++x) row[x] = WhiteTexel(glyph.coverage[y * glyph.width + x]);
    }

    const yatBox ink = InkOf(glyph);
    const auto coordinate = [&](int corner, float texel) {
        return (static_cast<float>(corner) + texel) / static_cast<float>(edge);
    };
    cells_[cell].ink = ink;
    cells_[cell].uv = {coordinate(left, ink.left), coordinate(top, ink.top), coordinate(left, ink.right),
                       coordinate(top, ink.bottom)};
    cells_[cell].halfWidth = platform::Utf16ToCp932({&shown, 1}).size() == 1;
}
