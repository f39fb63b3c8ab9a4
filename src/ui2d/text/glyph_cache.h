#pragma once

#include <array>
#include <vector>

#include "platform/gfx/texture.h"
#include "ui2d/draw/yat_quad.h"

/// The most cells that a glyph texture may have.
inline constexpr int JOR_WFONT_TABLE = 8192;

/// Characters from this one on take a whole advance, those below it half of one.
inline constexpr char16_t kFirstFullWidth = 0x100;

/// A texture of square cells, each holding one character as white with its coverage in the alpha.
///
/// Cells are reused in turn, passing over those that are in use in this frame, so any number of characters can be
/// shown as long as one frame needs no more than there are cells.
class GlyphCache {
public:
    /// Never handed out: it stands for "not cached" and "no room".
    static constexpr int kNoCell = 0;

    struct Cell {
        char16_t character = 0;
        bool used = false;
        bool halfWidth = false;  ///< One byte in code page 932.
        /// The part of the cell that is not transparent, in texels from its corner. Drawing only that saves most of
        /// the blending.
        yatBox ink;
        yatBox uv;  ///< Of the ink.
    };

    /// `texture` is square and A4R4G4B4; `fontHeight` and `cellSize` are in pixels.
    GlyphCache(gfx::TexturePtr texture, int cellSize, int fontHeight, bool bold);

    int Find(char16_t character) const { return cellOfCharacter_[character]; }
    /// The character's cell, drawn first if it has none; kNoCell when every cell is in use.
    int Register(char16_t character, bool symbolFace);
    /// The cell is kept as it is until ClearUse.
    const Cell& Use(int cell);
    void ClearUse();

    const gfx::TexturePtr& GetTexture() const { return texture_; }
    int GetCellSize() const { return cellSize_; }
    int GetCellCount() const { return static_cast<int>(cells_.size()); }

private:
    int TakeUnusedCell();
    void Rasterise(int cell, bool symbolFace);

    gfx::TexturePtr texture_;
    int cellSize_, fontHeight_;
    bool bold_;
    int cellsPerRow_;
    std::vector<Cell> cells_;
    int nextCell_ = 1;
    std::array<std::uint16_t, 1 << 16> cellOfCharacter_{};
};
