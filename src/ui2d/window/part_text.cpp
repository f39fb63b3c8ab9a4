#include "ui2d/window/part_text.h"

TextOptions PartTextOptions(const CJORWND_PARTS_TAG& part) {
    const auto limit = [](int box, int ownSize) { return box == CJORWND_PARTS_TAG::kOwnSize ? ownSize : box; };
    return {.startX = part.iTextOfsX,
            .startY = part.iTextOfsY,
            .colour = part.dwFontColor[PartState::Normal],
            .firstLine = part.iStartLine,
            .firstColumn = part.iStartColumn,
            .wrapWidth = limit(part.iTextBoxW, part.rect.width),
            .maxHeight = limit(part.iTextBoxH, part.rect.height),
            .charSpacing = part.iCharSpace,
            .lineSpacing = part.iLineSpace};
}

TextOptions Unboxed(TextOptions options) {
    constexpr int kAmpleSize = 2000;
    options.wrapWidth = options.maxHeight = kAmpleSize;
    return options;
}

CJorFont& PlainFont(CJorFont& font, float scale) {
    font.SetScale(scale);
    font.SetEffect(TextEffect::Plain);
    return font;
}

TextMetrics MeasureText(WideText text, float scale, TextOptions options) {
    CJorFont* font = GetJorFont();
    options.render = false;
    return font ? PlainFont(*font, scale).DrawString(text, options) : TextMetrics{};
}
