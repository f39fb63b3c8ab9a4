#pragma once

#include <memory>
#include <span>

#include "platform/gfx/device.h"
#include "ui2d/text/glyph_cache.h"
#include "ui2d/text/text_options.h"

/// Draws all text on the screen, as quads of the 2D draw library. Main thread only.
///
/// The face is Japanese and of fixed pitch: characters below U+0100 advance half as far as the rest.
/// Text is in pixels, and is not scaled with the window.
class CJorFont {
public:
    /// Sizes above 10 points are bold.
    explicit CJorFont(int pointSize);

    /// Sizes the glyphs for the screen's pixels per inch, makes an empty glyph texture, returns the scale to 1, and
    /// discards what the draw library has queued.
    void InitDeviceObjects(const gfx::Device& device);
    /// Until the next InitDeviceObjects, texts are only measured.
    void DeleteDeviceObjects() { cache_.reset(); }
    /// A number that the font keeps for its owner.
    void SetDevice(std::uint32_t value) { deviceValue_ = value; }
    std::uint32_t GetDevice() const { return deviceValue_; }

    /// Both hold for all texts that follow. An effect that a text switches on stays on behind it.
    void SetScale(float scale) { scale_ = scale; }
    void SetEffect(TextEffect effect) { effect_ = effect; }
    float GetScale() const { return scale_; }
    TextEffect GetEffect() const { return effect_; }

    /// In pixels at scale 1: the height of a line, and the advance of a full-width character. Until the first
    /// InitDeviceObjects, as on a screen of 96 pixels per inch.
    int GetFontHeight() const { return fontHeight_; }
    int GetFontWidth() const { return fontHeight_; }
    /// Null without device objects.
    const GlyphCache* GetGlyphCache() const { return cache_.get(); }

    TextMetrics DrawString(WideText text, const TextOptions& options);
    /// The index of the text's last line, with no limit on its height; nothing is drawn.
    int CountLines(WideText text, TextOptions options);

    /// The character's cell; GlyphCache::kNoCell when none can be had in this frame.
    int RegisterGlyph(char16_t character, bool symbolFace = false);
    /// Queues the one quad of a cell, with the pen at (x, y). A negative layer is the default one.
    void DrawGlyph(int x, int y, gfx::Argb colour, int cell, int layer);
    /// Queues the quads that the current effect makes of a cell.
    void DrawGlyphWithEffect(int x, int y, gfx::Argb colour, int cell, int layer);
    /// Once a frame, behind the last text: every cell may be reused.
    void ClearCellUse();

    /// The scratch space of the string conversions, at least `bytes` long.
    static std::span<char16_t> GetWorkBuffer(std::size_t bytes);

private:
    int pointSize_;
    int fontHeight_;
    float scale_ = 1.0f;
    TextEffect effect_ = TextEffect::Plain;
    std::uint32_t deviceValue_ = 0;
    std::unique_ptr<GlyphCache> cache_;
};

/// The program's one font.
void CreateJorFont(int pointSize);
void DestroyJorFont();
/// Null while there is none.
CJorFont* GetJorFont();
