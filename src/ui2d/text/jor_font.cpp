#include "ui2d/text/jor_font.h"

#include <algorithm>

#include "core/util/debug.h"
#include "platform/window/glyph.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/strings/jor_string_util.h"
#include "ui2d/text/text_layout.h"

namespace {

constexpr int kUsualPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
/// Every size of glyph on a screen finer than the usual one, before it is made even.
constexpr int kFineScreenGlyphPixels = 13;
constexpr int kLargestPlainSize = 10;
constexpr int kCellGranularity = 16;
constexpr int kTextureEdge = 1024;
constexpr int kBeyondEveryLine = 65536;

static_assert((kTextureEdge / kCellGranularity) * (kTextureEdge / kCellGranularity) <= JOR_WFONT_TABLE);

constexpr gfx::Argb kShadowColour = 0x7F000000;
constexpr gfx::Argb kEngravedColour = 0x7F808080;
constexpr gfx::Argb kAlphaMask = 0xFF000000;

/// A fainter copy of a glyph beside it.
struct Halo {
    int dx, dy;
    gfx::Argb alphaDivisor;
};

constexpr Halo kOutline[] = {{0, 1, 5},  {1, 1, 10},   {1, 0, 5},  {1, -1, 10},
                             {0, -1, 5}, {-1, -1, 10}, {-1, 0, 5}, {-1, 1, 10}};

constexpr Halo kGlow[] = {{2, 2, 10}, {-2, 2, 10}, {2, -2, 10}, {-2, -2, 10},  //
                          {0, 2, 8},  {0, -2, 8},  {2, 0, 8},   {-2, 0, 8},    //
                          {1, 1, 6},  {-1, 1, 6},  {1, -1, 6},  {-1, -1, 6},   //
                          {0, 1, 3},  {0, -1, 3},  {1, 0, 3},   {-1, 0, 3}};

std::unique_ptr<CJorFont> gJorFont;

/// Glyphs are an even number of pixels high, so that a half-width character's advance is whole.
int GlyphHeightFor(int points, int pixelsPerInch) {
    const int pixels =
        pixelsPerInch > kUsualPixelsPerInch ? kFineScreenGlyphPixels : pixelsPerInch * points / kPointsPerInch;
    return pixels & ~1;
}

}  // namespace

// The screen is asked only once the device exists: the font is made before the program has a connection to the
// desktop, and asking earlier would open one of its own.
CJorFont::CJorFont(int pointSize)
    : pointSize_(pointSize), fontHeight_(GlyphHeightFor(pointSize, kUsualPixelsPerInch)) {}

void CJorFont::InitDeviceObjects(const gfx::Device& device) {
    fontHeight_ = GlyphHeightFor(pointSize_, platform::ScreenPixelsPerInch());
    scale_ = 1.0f;
    cache_.reset();
    yatResetSpriteQueue();

    const int cellSize = std::max((fontHeight_ + kCellGranularity - 1) / kCellGranularity, 1) * kCellGranularity;
    const int edge = std::min(kTextureEdge, device.GetCapabilities().maxTextureSize);
    gfx::TexturePtr texture = gfx::Texture::Create(edge, edge, 1, gfx::Format::A4R4G4B4);
    if (!texture) {
        FatalStop("テクスチャ作成失敗");
        return;
    }
    cache_ = std::make_unique<GlyphCache>(std::move(texture), cellSize, fontHeight_, pointSize_ > kLargestPlainSize);
}

TextMetrics CJorFont::DrawString(WideText text, const TextOptions& options) {
    return text.empty() ? TextMetrics{} : TextLayout(*this, options).Run(text);
}

int CJorFont::CountLines(WideText text, TextOptions options) {
    options.firstLine = kBeyondEveryLine;
    options.render = false;
    return DrawString(text, options).lineCount;
}

int CJorFont::RegisterGlyph(char16_t character, bool symbolFace) {
    return cache_ ? cache_->Register(character, symbolFace) : GlyphCache::kNoCell;
}

void CJorFont::DrawGlyph(int x, int y, gfx::Argb colour, int cell, int layer) {
    if (!cache_ || cell < 0 || cell >= cache_->GetCellCount()) return;
    const GlyphCache::Cell& glyph = cache_->Use(cell);

    yatRecord* record = yatMakeGlyphSprite(cache_->GetTexture());
    if (!record) {
        DebugTrace("no glyph record left");
        return;
    }
    if (layer >= 0) record->layer = layer;

    // The glyph is centred in its cell, and the cell on the middle of the character's advance.
    const float widthRatio = glyph.halfWidth ? 0.5f : 1.0f;
    const float inset =
        (static_cast<float>(fontHeight_) * widthRatio * 0.5f - static_cast<float>(cache_->GetCellSize()) / 2) * scale_;
    const yatBox& ink = glyph.ink;
    const gfx::Float2 corner{static_cast<float>(x) + inset + ink.left * scale_,
                             static_cast<float>(y) + ink.top * scale_};
    if (yatAddGlyphQuad(record, corner, glyph.uv, colour, (ink.right - ink.left) * scale_,
                        (ink.bottom - ink.top) * scale_)) {
        yatAppendToLayer(*record);
    }
}

void CJorFont::DrawGlyphWithEffect(int x, int y, gfx::Argb colour, int cell, int layer) {
    const auto drawHalo = [&](std::span<const Halo> halo, float spread) {
        const auto moved = [&](int at, int by) {
            return static_cast<int>(static_cast<float>(at) + static_cast<float>(by) * spread);
        };
        for (const Halo& copy : halo) {
            const gfx::Argb faint = ((colour >> 24) / copy.alphaDivisor) << 24 | (colour & ~kAlphaMask);
            DrawGlyph(moved(x, copy.dx), moved(y, copy.dy), faint, cell, layer);
        }
    };

    switch (effect_) {
        case TextEffect::Plain: break;
        case TextEffect::Shadow: DrawGlyph(x + 1, y + 1, kShadowColour, cell, layer); break;
        case TextEffect::Engraved:
            DrawGlyph(x + 1, y + 1, colour, cell, layer);
            colour = kEngravedColour;
            break;
        case TextEffect::Outline: drawHalo(kOutline, scale_); break;
        case TextEffect::Glow: drawHalo(kGlow, 1.0f); break;
        case TextEffect::Opaque: colour |= kAlphaMask; break;
        default: FatalStop("未定義エフェクト %d", static_cast<int>(effect_)); return;
    }
    DrawGlyph(x, y, colour, cell, layer);
}

void CJorFont::ClearCellUse() {
    if (cache_) cache_->ClearUse();
}

std::span<char16_t> CJorFont::GetWorkBuffer(std::size_t bytes) {
    return JSTR::GetWorkBuffer((bytes + 1) / sizeof(char16_t));
}

void CreateJorFont(int pointSize) {
    gJorFont = std::make_unique<CJorFont>(pointSize);
}

void DestroyJorFont() {
    gJorFont.reset();
}

CJorFont* GetJorFont() {
    return gJorFont.get();
}
