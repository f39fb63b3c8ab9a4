#include "ui2d/text/text_layout.h"

#include <algorithm>
#include <array>

#include "ui2d/text/jor_font.h"

namespace {

constexpr char16_t kOutlineCode = 1;
constexpr char16_t kGlowCode = 15;

/// By control code; 0 where the code is not a colour.
constexpr std::array<gfx::Argb, 22> kCodeColours = {
    0,          0,          0xFF5CA2ED, 0xFFFFB400, 0xFF00FFB4, 0xFF99CC00, 0xFFFFFF80, 0xFFFF8080,
    0xFF8FD3FF, 0xFFFBFF85, 0xFFC30500, 0xFF6DB8D3, 0xFF87DABE, 0xFFFFFFFF, 0xFF40FF40, 0,
    0xFFFF6600, 0xFFFF9900, 0xFFFF0000, 0xFFCC99FF, 0xFFFF99CC, 0xFFFF00FF,
};

float Scaled(const CJorFont& font, int pixels) {
    return static_cast<float>(pixels) * font.GetScale();
}

}  // namespace

TextLayout::TextLayout(CJorFont& font, const TextOptions& options)
    : font_(font),
      options_(options),
      render_(options.render && font.GetGlyphCache()),
      exactLineHeight_(Scaled(font, font.GetFontHeight() + options.lineSpacing)),
      lineHeight_(static_cast<int>(exactLineHeight_)),
      fullAdvance_(static_cast<int>(Scaled(font, font.GetFontWidth() + options.charSpacing))),
      halfAdvance_(static_cast<int>(Scaled(font, font.GetFontWidth() + options.charSpacing) / 2)),
      pen_{options.startX, options.startY} {}

TextMetrics TextLayout::Run(std::u16string_view text) {
    std::optional<PenPosition> cursor;
    int step = 0;
    for (std::size_t i = 0; i < text.size() && text[i] != u'\0'; ++i) {
        const char16_t own = text[i];
        const char16_t shown = options_.password ? u'*' : own;
        if (step++ == options_.cursorIndex) cursor = pen_;

        const int cell = render_ ? font_.RegisterGlyph(shown) : GlyphCache::kNoCell;
        if (render_ && cell == GlyphCache::kNoCell) {
            return {.pen = cursor.value_or(PenPosition{options_.startX, options_.startY})};
        }

        if (shown == u'\n') {
            if (!BreakLine()) break;
        } else if (own == kTextEscape) {
            if (++i == text.size() || text[i] == u'\0') break;
            ApplyCode(text[i]);
        } else if (!Place(std::min(own, shown) < kFirstFullWidth, cell)) {
            break;
        }
    }

    metrics_.pen = cursor.value_or(pen_);
    metrics_.lineCount = line_;
    metrics_.columnCount -= options_.firstColumn;
    metrics_.lineTotal -= options_.firstLine;
    return metrics_;
}

bool TextLayout::BreakLine() {
    if (!options_.clip) metrics_.width = std::max(metrics_.width, pen_.x);
    pen_.x = options_.startX;

    bool clipped = false;
    if (IsLineShown()) {
        clipped = !FitsClipDown();
        pen_.y += lineHeight_;
        if (!clipped) metrics_.height = std::max(metrics_.height, pen_.y);
        if (Passes(pen_.y + lineHeight_)) return false;
    }
    BeginLine();
    if (!clipped) metrics_.lineTotal = line_;
    return true;
}

bool TextLayout::WrapLine() {
    pen_.x = options_.startX;
    if (IsLineShown()) {
        pen_.y = static_cast<int>(static_cast<float>(pen_.y) + exactLineHeight_);
        if (Passes(pen_.y)) return false;
    }
    BeginLine();
    metrics_.lineTotal = line_;
    return true;
}

bool TextLayout::Place(bool halfWidth, int cell) {
    const int advance = halfWidth ? halfAdvance_ : fullAdvance_;
    const bool fitsAcross = FitsClipAcross(advance), fitsDown = FitsClipDown();
    if (fitsAcross) metrics_.width = std::max(metrics_.width, pen_.x + advance);
    if (fitsDown) metrics_.height = std::max(metrics_.height, pen_.y + lineHeight_);

    const bool wraps = !options_.clip && options_.wrapWidth >= 0 && pen_.x + advance > options_.wrapWidth;
    if (wraps && !WrapLine()) return false;

    const bool clipped = !fitsAcross || !fitsDown;
    if (column_ >= options_.firstColumn) {
        if (render_ && IsLineShown() && !clipped) {
            font_.DrawGlyphWithEffect(options_.x + pen_.x, options_.y + pen_.y, runColour_.value_or(options_.colour),
                                      cell, options_.layer);
        }
        pen_.x += advance;
    } else if (!wraps) {
        pen_.x = 0;
    }
    if (!clipped) metrics_.columnCount = std::max(metrics_.columnCount, ++column_);
    return true;
}

void TextLayout::ApplyCode(char16_t code) {
    if (code == kOutlineCode || code == kGlowCode) {
        effectSwitchedOn_ = !effectSwitchedOn_;
        font_.SetEffect(!effectSwitchedOn_  ? TextEffect::Plain
                        : code == kGlowCode ? TextEffect::Glow
                                            : TextEffect::Outline);
    } else if (code < kCodeColours.size() && kCodeColours[code] != 0) {
        runColour_ = runColour_ ? std::nullopt : std::optional(kCodeColours[code]);
    }
}

void TextLayout::BeginLine() {
    ++line_;
    column_ = 0;
}

bool TextLayout::FitsClipAcross(int advance) const {
    if (!options_.clip) return true;
    const int left = options_.x + pen_.x;
    return left >= options_.clip->left &&
           left + advance - options_.charSpacing <= options_.clip->left + options_.clip->width;
}

bool TextLayout::FitsClipDown() const {
    if (!options_.clip) return true;
    const int top = options_.y + pen_.y;
    return top >= options_.clip->top &&
           top + lineHeight_ - options_.lineSpacing <= options_.clip->top + options_.clip->height;
}
