#pragma once

#include <optional>

#include "ui2d/text/text_options.h"

class CJorFont;

/// One run of the pen through one text, drawing as it goes. See CJorFont::DrawString.
class TextLayout {
public:
    TextLayout(CJorFont& font, const TextOptions& options);

    TextMetrics Run(std::u16string_view text);

private:
    // These three give false when the text has reached its greatest height.
    bool BreakLine();
    bool WrapLine();
    bool Place(bool halfWidth, int cell);

    void ApplyCode(char16_t code);
    void BeginLine();

    bool IsLineShown() const { return line_ >= options_.firstLine; }
    bool Passes(int bottom) const { return options_.maxHeight >= 0 && bottom > options_.maxHeight; }
    bool FitsClipAcross(int advance) const;
    bool FitsClipDown() const;

    CJorFont& font_;
    const TextOptions& options_;
    const bool render_;
    const float exactLineHeight_;
    const int lineHeight_, fullAdvance_, halfAdvance_;

    PenPosition pen_;
    int line_ = 0, column_ = 0;
    TextMetrics metrics_;
    std::optional<gfx::Argb> runColour_;
    bool effectSwitchedOn_ = false;
};
