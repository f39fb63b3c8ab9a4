// The text pass of a window.

#include <algorithm>

#include "core/input/global_input.h"
#include "ui2d/window/jor_window.h"
#include "ui2d/window/list_cells.h"
#include "ui2d/window/part_text.h"
#include "ui2d/window/part_viewport.h"

namespace {

constexpr gfx::Argb kModeTextColour = 0xFF0078C8;
constexpr gfx::Argb kCaretColour = 0xFFFA7800;

int Scaled(int pixels, float scale) {
    return static_cast<int>(static_cast<float>(pixels) * scale);
}

TextOptions At(JorPoint screenPoint, TextOptions options = {}) {
    options.x = screenPoint.x;
    options.y = screenPoint.y;
    return options;
}

JorPoint CentringShift(const JorRect& area, JorSize text, bool horizontal, bool vertical) {
    return {horizontal ? area.width / 2 - text.width / 2 : 0, vertical ? area.height / 2 - text.height / 2 : 0};
}

gfx::Argb StyledColour(const CJORWND_PARTS_TAG& part, gfx::Argb colour) {
    const auto scaled = [&](int shift) {
        const std::int64_t channel = colour >> shift & 0xFF;
        return static_cast<gfx::Argb>(std::clamp<std::int64_t>(channel * part.iUserValue / 100, 0, 0xFF)) << shift;
    };
    switch (part.iDrawStyle) {
        case DrawStyle::ValueBrightness: return (colour & 0xFF000000) | scaled(16) | scaled(8) | scaled(0);
        case DrawStyle::ValueAlpha: return scaled(24) | (colour & 0x00FFFFFF);
        default: return colour;
    }
}

/// Steady while the user types, and otherwise on and off for ten frames each.
bool BlinkCaret(const GlobalInput& input) {
    constexpr int kPhaseFrames = 10;
    static int frame = 0;
    frame = input.HasRecentInput() ? kPhaseFrames : (frame + 1) % (2 * kPhaseFrames);
    return frame >= kPhaseFrames;
}

void DrawModeText(CJorFont& font, const CJORWND_EDITBOX& box, const JorRect& screenRect) {
    constexpr int kRoomAboveBottom = 20;
    const JorPoint place{screenRect.Right(), box.bMultiLine ? screenRect.Bottom() - kRoomAboveBottom : screenRect.y};
    PlainFont(font, 1.0f).DrawString(box.m_ModeText, At(place, {.colour = kModeTextColour}));
}

void DrawEditBoxText(CJorFont& font, const CJORWND_EDITBOX& box, const JorRect& screenRect) {
    if (box.bModeText) DrawModeText(font, box, screenRect);

    GlobalInput* input = GetGlobalInput();
    TextOptions options = At(screenRect.Origin(), PartTextOptions(box));
    options.clip = TextClip{screenRect.x, screenRect.y, screenRect.width, screenRect.height};
    options.password = box.bPassword;
    if (input) options.cursorIndex = input->CountTextChars(input->GetCursor());
    const PenPosition pen = PlainFont(font, box.fFontScale).DrawString(box.m_Text, options).pen;
    if (!input || !box.bActive) return;

    const JorPoint caret = screenRect.Origin() + JorPoint{pen.x, pen.y};
    const platform::Point clientCaret = VirtualToClient({caret.x, caret.y});
    input->SetCompositionPos(clientCaret.x, clientCaret.y);
    if (BlinkCaret(*input)) {
        PlainFont(font, 1.0f).DrawString(u"_", At(caret, {.colour = kCaretColour, .clip = options.clip}));
    }
}

JorPoint CellTextShift(const CJORWND_LISTBOX& list, const VisibleCell& cell) {
    const auto [horizontal, vertical] = list.body.bCellCenter[cell.column];
    if (!horizontal && !vertical) return {};
    const TextMetrics text = MeasureText(cell.entry.text, list.fFontScale,
                                         Unboxed({.charSpacing = list.iCharSpace, .lineSpacing = list.iLineSpace}));
    const JorSize ink{text.width - Scaled(list.iCharSpace, list.fFontScale),
                      text.height - Scaled(list.iLineSpace, list.fFontScale)};
    return CentringShift(cell.rect, ink, horizontal, vertical);
}

void DrawListBoxText(CJorFont& font, CJorWindow& window, const CJORWND_LISTBOX& list) {
    const JorPoint listOrigin = window.GetScreenRect(list).Origin();
    TextOptions options = PartTextOptions(list);
    PlainFont(font, list.fFontScale).DrawString(list.m_Text, At(listOrigin, options));

    options.firstLine = options.firstColumn = 0;
    ForEachVisibleCell(list, "m_ListBox[i].body.iListBuf_Size over!!バグ", [&](const VisibleCell& cell) {
        const JorPoint origin = listOrigin + cell.rect.Origin();
        const JorPoint place = origin + list.body.cellOffset[cell.column] + CellTextShift(list, cell);
        PlainFont(font, 1.0f).DrawString(cell.entry.text, At(place, options));
        ForEachRowPart(cell.entry, [&](CJORWND_PARTS_TAG& part) {
            // The image pass leaves a hidden part out; its text, drawn regardless, would float in the cell alone.
            if (part.bShown) window.DrawPartText(font, part, origin, PartLayer::ListRow);
        });
    });
}

}  // namespace

void DrawWindowText(CJorFont* font, CJorWindow& window) {
    if (!font) return;
    const auto forEachDrawable = [&](std::initializer_list<PartKind> kinds, auto draw) {
        window.ForEachPart(kinds, [&](CJORWND_PARTS_TAG& part) {
            if (window.IsPartDrawable(part)) draw(part);
        });
    };
    forEachDrawable({PartKind::Frame, PartKind::View, PartKind::Component}, [&](CJORWND_PARTS_TAG& part) {
        window.DrawPartText(*font, part, window.GetScreenPos(), PartLayer::Window);
    });
    forEachDrawable({PartKind::EditBox}, [&](CJORWND_PARTS_TAG& box) {
        DrawEditBoxText(*font, static_cast<CJORWND_EDITBOX&>(box), window.GetScreenRect(box));
    });
    forEachDrawable({PartKind::ListBox}, [&](CJORWND_PARTS_TAG& list) {
        DrawListBoxText(*font, window, static_cast<CJORWND_LISTBOX&>(list));
    });
}

void CJorWindow::DrawPartText(CJorFont& font, Part& part, JorPoint origin, PartLayer layer) {
    if (part.bInCell && layer != PartLayer::ListRow) return;

    const JorRect area = part.rect.MovedBy(origin);
    TextOptions options = PartTextOptions(part);
    JorPoint place = area.Origin();
    if (part.bCenterH || part.bCenterV) {
        const TextMetrics text = MeasureText(part.m_Text, part.fFontScale, Unboxed(options));
        place = place + CentringShift(area, {text.width, text.height}, part.bCenterH, part.bCenterV);
    }
    options.colour = StyledColour(part, part.dwFontColor[GetPartState(part)]);

    std::optional<PartViewport> viewport;
    if (part.bClipText) viewport.emplace(area);
    PlainFont(font, part.fFontScale).DrawString(part.m_Text, At(place, options));
}

JorSize CJorWindow::GetCharCellSize(const Part& part) {
    const CJorFont* font = GetJorFont();
    if (!font) return {};
    return {Scaled(font->GetFontWidth(), part.fFontScale) + part.iCharSpace,
            Scaled(font->GetFontHeight(), part.fFontScale) + part.iLineSpace};
}

int CJorWindow::CountPartTextLines(const Part& part) {
    CJorFont* font = GetJorFont();
    return font ? PlainFont(*font, part.fFontScale).CountLines(part.m_Text, PartTextOptions(part)) : 0;
}
