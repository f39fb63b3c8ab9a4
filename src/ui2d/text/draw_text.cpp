#include "ui2d/text/draw_text.h"

#include "core/util/timing.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/text/jor_font.h"

int DrawTextAll(TextPassFrame* frame) {
    if (!frame) return 0;
    TimerGetCounter();

    if (frame->HasWindowManager() && frame->AreWindowsDrawn()) frame->DrawColorTextQueue();
    ProfileMark(u"DrawTextAll()");
    if (frame->HasWindowManager()) frame->DrawDebugTextQueue();
    if (CJorFont* font = GetJorFont()) font->ClearCellUse();
    ProfileMark(u"DrawTextAll");

    yatDraw_FlushFrame();
    ProfileMark(u"'O' yatDrawChains");
    return 0;
}

PenPosition DrawFontText(WideText text, int x, int y, gfx::Argb colour, int layer, int charSpacing, int lineSpacing,
                         bool centre, int cursorIndex, bool render) {
    CJorFont* font = GetJorFont();
    if (!font) return {};

    TextOptions options{.x = x,
                        .y = y,
                        .colour = colour,
                        .render = false,
                        .layer = layer,
                        .charSpacing = charSpacing,
                        .lineSpacing = lineSpacing};
    if (centre) {
        const TextMetrics size = font->DrawString(text, options);
        options.x -= size.width / 2;
        options.y -= size.height / 2;
    }
    options.render = render;
    options.cursorIndex = cursorIndex;
    return font->DrawString(text, options).pen;
}
