// The image pass of a window.

#include <algorithm>

#include "core/util/debug.h"
#include "ui2d/window/control_types.h"
#include "ui2d/window/jor_window_manager.h"
#include "ui2d/window/list_cells.h"
#include "ui2d/window/part_viewport.h"
#include "ui2d/window/slider_track.h"

namespace {

constexpr const char* kCellOverrun = "pListBox->iListBuf_Size over!!バグ";

/// Where one chip of a texture map goes within an area, and how many chips the map needs to tell that.
struct ChipPlace {
    int x, y, width, height;
    int chipsNeeded = 0;
};

/// For every cell of the 3 x 3 scheme, row by row; a smaller map uses the top left ones.
std::array<ChipPlace, 9> PlaceChips(const JorTexMap& map, JorSize area) {
    const auto w = [&](int chip) { return map.chips[chip].source.width; };
    const auto h = [&](int chip) { return map.chips[chip].source.height; };
    const int n = map.iCols;
    const int left = n, right = 2 * n - 1, bottomLeft = 2 * n, bottom = 2 * n + 1, bottomRight = 3 * n - 1;
    const int cornerWidth = n == JorTexMap::kMaxChipsAcross ? std::min(w(0), area.width) : w(0);
    const int cornerHeight = map.iRows == JorTexMap::kMaxChipsAcross ? std::min(h(0), area.height) : h(0);

    return {{
        {0, 0, cornerWidth, cornerHeight},
        {w(0), 0, area.width - w(2) - w(0), h(1)},
        {area.width - w(2), 0, w(2), h(2)},
        {0, h(0), w(left), area.height - h(bottomLeft) - h(0), bottomLeft},
        {w(0), h(1), area.width - w(left) - w(right), area.height - h(bottom) - h(1), bottom},
        {area.width - w(right), h(2), w(right), area.height - h(bottomRight) - h(2), bottomRight},
        {0, area.height - h(bottomLeft), w(bottomLeft), h(bottomLeft), bottomLeft},
        {w(bottomLeft), area.height - h(bottom), area.width - w(bottomRight) - w(bottomLeft), h(bottom), bottomRight},
        {area.width - w(bottomRight), area.height - h(bottomRight), w(bottomRight), h(bottomRight), bottomRight},
    }};
}

bool IsIdleScrollBar(const CJORWND_PARTS_TAG& part) {
    const CJORWND_PARTS_TAG* target = part.pParentParts;
    if (part.iScrollKind == ScrollKind::None || !target || !target->bCreated) return false;
    const ScrollStatus* status = FindScrollStatus(*target, part);
    return !target->bShown || (status && !status->needed);
}

JorTint TintOf(const CJORWND_PARTS_TAG& part, PartState state) {
    const bool over = state == PartState::Over;
    const float value = static_cast<float>(part.iUserValue) / 100.0f;
    switch (part.iDrawStyle) {
        case DrawStyle::Pressed: return {.colour = part.fColor, .brightness = over ? 0.5f : 1.0f};
        case DrawStyle::BrightHover: return {.colour = part.fColor, .brightness = over ? 1.25f : 1.0f};
        case DrawStyle::ValueBrightness: return {.colour = part.fColor, .brightness = value};
        case DrawStyle::ValueAlpha: return {.colour = part.fColor, .alpha = value};
        default: return {.colour = part.fColor};
    }
}

JorPoint SinkOf(const CJORWND_PARTS_TAG& part, PartState state) {
    constexpr JorPoint kSunk{4, 4};
    return part.iDrawStyle == DrawStyle::Pressed && state == PartState::Held ? kSunk : JorPoint{};
}

void DrawGauge(const CJORWND_COMPONENT& slider, JorPoint origin) {
    if (!slider.bShown || !slider.bGauge || !slider.bGaugeShown) return;
    const JorRect bar = SliderTrack(slider).GaugeBar().MovedBy(origin);
    yatDrawRect(static_cast<float>(bar.x), static_cast<float>(bar.y), static_cast<float>(bar.Right()),
                static_cast<float>(bar.Bottom()), slider.fGaugeColor);
}

void DrawCellBackground(const CJORWND_LISTBOX& list, const VisibleCell& cell, JorPoint listOrigin) {
    const int state = static_cast<int>(cell.entry.byRowStyle);
    if (state < 0 || state >= kPartStateCount || !list.m_TexMap[state].bSet) return;

    const int padX = list.body.iCellPadX, padY = list.body.iCellPadY;
    const JorRect area{cell.rect.x + padX, cell.rect.y + padY, 0, cell.rect.width - 2 * padX,
                       cell.rect.height - 2 * padY};
    const auto withinHeight = [&](int y) { return y >= 0 && y <= list.rect.height; };
    if (area.Right() >= 0 && area.x < list.rect.width && (withinHeight(area.y) || withinHeight(area.Bottom()))) {
        CJorWindowManager::DrawTextureWindowMap(list.m_TexMap[state], area.MovedBy(listOrigin), {list.fColor});
    }
}

void DrawRowMarker(const CJORWND_LISTBOX& list, const VisibleCell& cell, JorPoint listOrigin) {
    const JorListBody& body = list.body;
    if (cell.column != body.iFirstColumn || !cell.entry.m_pRowWindow) return;

    const auto& [leftMarker, rightMarker] = body.m_Marker;
    const bool toRight = !(body.iOpenDir & OpenDir::kLeft) && (body.iOpenDir & OpenDir::kRight);
    JorRect place{.y = cell.rect.y + body.cellOffset[cell.column].y};
    if (body.iOpenDir & OpenDir::kLeft) place.x = -leftMarker.source.width;
    if (toRight) place.x = list.rect.width;
    if (body.bCellCenter[cell.column].vertical) place.y += cell.rect.height / 2 - leftMarker.source.height / 2;
    DrawPartImage(toRight ? rightMarker : leftMarker, place.MovedBy(listOrigin), {}, false);
}

}  // namespace

void CJorWindowManager::DrawTextureWindowMap(const JorTexMap& map, const JorRect& screenRect, const JorTint& tint) {
    if (!map.bSet) {
        FatalStop("テクスチャマップは作成されてませんよ");
        return;
    }
    const auto places = PlaceChips(map, {screenRect.width, screenRect.height});
    const int chipCount = map.iCols * map.iRows;
    for (int chip = 0; chip < chipCount; ++chip) {
        const ChipPlace& place = places[chip / map.iCols * JorTexMap::kMaxChipsAcross + chip % map.iCols];
        if (chipCount < place.chipsNeeded) {
            FatalStop("テクスチャウインドウＭＡＰの行列設定おかしい");
        } else if (place.x >= 0 && place.y >= 0 && place.width > 0 && place.height > 0) {
            const JorRect cell{place.x, place.y, 0, place.width, place.height};
            DrawPartImage(map.chips[chip], cell.MovedBy(screenRect.Origin()), tint, true);
        }
    }
}

bool CJorWindow::IsDrawn() const {
    const CJorWindow* top = GetTopAncestor();
    return bVisible && (!top || (top->bVisible && !top->bMinimised));
}

bool CJorWindow::IsPartDrawable(const Part& part) const {
    return part.bCreated && part.bShown && IsDrawn();
}

PartState CJorWindow::GetPartState(Part& part) {
    if (!part.bActive) return PartState::Inactive;
    if (HandleEvents(WEVENT_HOLD, &part)) return PartState::Held;
    return HandleEvents(WEVENT_OVER, &part) ? PartState::Over : PartState::Normal;
}

// The reverse of the order in which parts take the mouse.
void CJorWindow::DrawImages() {
    // Cleared for every part, not only for those of the cells drawn: a part whose row has scrolled out of view, or
    // whose list box is hidden, would else keep taking the mouse where it was last drawn.
    ForEachPart([](Part& part) { part.bDrawnInCell = false; });
    if (!IsDrawn()) return;

    const JorPoint origin = GetScreenPos();
    for (const PartKind kind :
         {PartKind::Frame, PartKind::View, PartKind::EditBox, PartKind::ListBox, PartKind::Component}) {
        for (int index = PartCount(kind) - 1; index >= 0; --index) {
            Part& part = PartAt(kind, index);
            if (!part.bCreated) continue;
            if (kind == PartKind::Component) DrawGauge(static_cast<CJORWND_COMPONENT&>(part), origin);
            DrawPart(part, origin, PartLayer::Window);
            if (kind == PartKind::ListBox) DrawListBoxCells(m_ListBox[index]);
        }
    }
}

void CJorWindow::DrawPart(Part& part, JorPoint origin, PartLayer layer) {
    if (!IsPartDrawable(part) || !part.bDrawImage || IsIdleScrollBar(part)) return;
    if (part.bInCell != (layer == PartLayer::ListRow)) return;

    const PartState state = GetPartState(part);
    const JorRect place = part.rect.MovedBy(origin + SinkOf(part, state));
    if (part.m_TexMap[PartState::Normal].bSet) {
        const JorTexMap& map = part.m_TexMap[part.m_TexMap[state].bSet ? state : PartState::Normal];
        CJorWindowManager::DrawTextureWindowMap(map, place, TintOf(part, state));
    } else {
        const JorImage& image = part.m_Image[part.m_Image[state].sprite ? state : PartState::Normal];
        DrawPartImage(image, place, TintOf(part, state), part.bStretchImage, part.fAngle);
    }
}

void CJorWindow::DrawListBoxCells(CJORWND_LISTBOX& list) {
    if (!IsPartDrawable(list)) return;
    const JorRect listRect = GetScreenRect(list);
    {
        const PartViewport viewport(listRect);
        ForEachVisibleCell(list, kCellOverrun, [&](const VisibleCell& cell) {
            DrawCellBackground(list, cell, listRect.Origin());
            ForEachRowPart(cell.entry, [&](Part& part) {
                DrawPart(part, listRect.Origin() + cell.rect.Origin(), PartLayer::ListRow);
                part.bDrawnInCell = true;
                // The window's hit test adds this to the part's own place; the cell's offset alone would leave the
                // part hitting where it would lie if the list box stood at the window's corner.
                part.iCellX = list.rect.x + cell.rect.x;
                part.iCellY = list.rect.y + cell.rect.y;
            });
        });
    }
    ForEachVisibleCell(list, kCellOverrun,
                       [&](const VisibleCell& cell) { DrawRowMarker(list, cell, listRect.Origin()); });
}
