// What the components of each control type do in a frame.

#include <algorithm>

#include "core/input/global_input.h"
#include "core/view/view_scale.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/strings/wide_format.h"
#include "ui2d/window/control_types.h"
#include "ui2d/window/jor_window_manager.h"
#include "ui2d/window/part_checks.h"

namespace {

using Component = CJORWND_COMPONENT;

// ---- Scroll bars and sliders ----

struct ScrollBarPiece {
    ControlType type;
    ScrollKind kind;
    ScrollAxis axis;
    int step;  ///< 0 for a thumb.
};

constexpr ScrollBarPiece kScrollBarPieces[] = {
    {ControlType::TextScrollUp, ScrollKind::Text, ScrollAxis::Vertical, -1},
    {ControlType::TextScrollDown, ScrollKind::Text, ScrollAxis::Vertical, +1},
    {ControlType::TextScrollRight, ScrollKind::Text, ScrollAxis::Horizontal, +1},
    {ControlType::TextScrollLeft, ScrollKind::Text, ScrollAxis::Horizontal, -1},
    {ControlType::TextVerticalThumb, ScrollKind::Text, ScrollAxis::Vertical, 0},
    {ControlType::TextHorizontalThumb, ScrollKind::Text, ScrollAxis::Horizontal, 0},
    {ControlType::ListScrollUp, ScrollKind::List, ScrollAxis::Vertical, -1},
    {ControlType::ListScrollDown, ScrollKind::List, ScrollAxis::Vertical, +1},
    {ControlType::ListScrollRight, ScrollKind::List, ScrollAxis::Horizontal, +1},
    {ControlType::ListScrollLeft, ScrollKind::List, ScrollAxis::Horizontal, -1},
    {ControlType::ListVerticalThumb, ScrollKind::List, ScrollAxis::Vertical, 0},
    {ControlType::ListHorizontalThumb, ScrollKind::List, ScrollAxis::Horizontal, 0},
};

const ScrollBarPiece* FindScrollBarPiece(ControlType type) {
    const auto* piece = std::ranges::find(kScrollBarPieces, type, &ScrollBarPiece::type);
    return piece != std::end(kScrollBarPieces) ? piece : nullptr;
}

void JoinScrollBar(Component& component, const ScrollBarPiece& piece) {
    component.iScrollKind = piece.kind;
    component.iScrollAxis = piece.axis;
    CJORWND_PARTS_TAG* target = component.pParentParts;
    if (!target) {
        FatalStop("関連付けされた、親パーツが無い（先に、SetParentParts()を済ませておく事）");
    } else if (target->StatusNum < 0) {
        FatalStop("StatusNum が異常");
    } else if (FindScrollStatus(*target, component)) {
        return;
    } else if (target->StatusNum >= static_cast<int>(target->status.size())) {
        FatalStop("親にセットできるステータスの最大数を超えています。拡張が必要");
    } else {
        target->status[target->StatusNum++] = {piece.kind, piece.axis};
    }
}

/// The start of the drag is what keeps the mouse on a control, so it has to go where the control goes.
void KeepPointerOn(const CJorWindow& window, const Component& component) {
    const JorPoint centre = window.GetScreenRect(component).Centre();
    if (GlobalInput* input = GetGlobalInput()) input->SetLeftDragStart({centre.x, centre.y}, PointerUnits::Virtual);
}

/// Whether the knob is being dragged in this frame.
bool FollowKnobDrag(CJorWindow& window, Component& knob) {
    JORWND_WEVENT_DAT event;
    if (window.HandleEvents(WEVENT_LDOWN_ON, &knob, &event)) {
        knob.dragStart = knob.dragNow = event.Relative();
        knob.knobStart = knob.rect;
        knob.bDragging = true;
        window.PostPeekEvent(WEVENT_DRAG_START, &knob);
    } else if (window.HandleEvents(WEVENT_HOLD, &knob, &event)) {
        knob.dragNow = event.Relative();
        window.PostPeekEvent(WEVENT_DRAG, &knob);
    } else {
        knob.bDragging = false;
        if (window.HandleEvents(WEVENT_LUP_ON, &knob)) window.PostPeekEvent(WEVENT_DRAG_END, &knob);
    }
    return knob.bDragging;
}

void UpdateKnob(CJorWindow& window, Component& knob) {
    window.ApplyTrackSplitMap(knob);
    const bool dragged = FollowKnobDrag(window, knob);
    const bool thumb = IsThumb(knob.iControlType);

    if (dragged) knob.rect = knob.rect.MovedBy(knob.dragNow - knob.dragStart);
    if (thumb || dragged) window.MoveKnob(knob, !thumb);
    if (dragged) KeepPointerOn(window, knob);

    // The frame of a minimised window leaves its target no height to measure against.
    if (thumb && knob.pParentParts && !window.IsMinimised()) {
        window.FollowFrame(*knob.pParentParts);
        window.UpdateThumb(knob, *knob.pParentParts, ScrollModeOf(knob), dragged, knob.bDragging);
    }
}

void UpdateScrollButton(CJorWindow& window, Component& button, int step) {
    if (!button.pParentParts || !window.HandleEvents(WEVENT_CLICK, &button)) return;
    window.Scroll(step, *button.pParentParts, ScrollModeOf(button));
}

void UpdateStepButton(CJorWindow& window, Component& button, int step) {
    constexpr int kSame = CJorWindow::kUnchanged;
    if (!button.pParentParts || !window.HandleEvents(WEVENT_CLICK, &button)) return;
    window.SetSliderValue(button.pParentParts, kSame, kSame, kSame, step);
}

// ---- Child windows ----

void OpenAtAnchor(CJorWindow& child, const Component& opener) {
    child.SetPosition((opener.pParentParts ? opener.pParentParts->rect : opener.rect).Origin());
    child.SetOpenAction(OpenAction::InPlace);
}

void UpdateSheetTab(const CJorWindow& window, const Component& tab) {
    if (!window.IsOpened()) return;
    if (!tab.pSheetWindow) {
        FatalStop("シートコントロールに子ウインドウが割り当てられていません");
    } else if (window.IsMinimised() || !tab.bShown || tab.iUserValue != kPressedValue) {
        tab.pSheetWindow->Close();
    } else {
        OpenAtAnchor(*tab.pSheetWindow, tab);
    }
}

void UpdatePullDown(CJorWindow& window, Component& pullDown) {
    CJorWindow* child = pullDown.pPullDownWindow;
    if (!child) {
        FatalStop("プルダウンコントロールに子ウインドウが割り当てられていません");
        return;
    }
    const bool clicked = window.HandleEvents(WEVENT_CLICK, &pullDown);
    const bool dismissed = pullDown.bCloseOnRightUp && window.HandleEvents(WEVENT_RUP, nullptr);

    if (clicked && !child->IsOpened() && pullDown.bShown && !window.IsMinimised()) {
        OpenAtAnchor(*child, pullDown);
        window.GetManager().MoveInPriority(*child, PriorityMove::ToFront);
    } else if (clicked || dismissed || window.IsMinimised()) {
        child->Close();
        child->CloseListChildWindows();
    }
}

// ---- The window's own buttons ----

void UpdatePressValue(CJorWindow& window, Component& button) {
    if (button.iPressMode != PressMode::Button && button.iPressMode != PressMode::Tab) return;
    constexpr std::pair<JorEventCode, int> kValues[] = {
        {WEVENT_LUP_ON, 0}, {WEVENT_LDOWN_ON, kPressedValue}, {WEVENT_CLICK, 0}};
    for (const auto& [code, value] : kValues) {
        if (!window.HandleEvents(code, &button)) continue;
        window.SetUserValueRange(PartKind::Component, button.iIDOFS, button.iIDOFS, value);
    }
}

void UpdateCloseButton(CJorWindow& window, Component& button) {
    if (!window.HandleEvents(WEVENT_CLICK, &button)) return;
    window.Close();
    window.GetManager().CloseChildWindows(window);
    if (window.IsMinimised()) window.Restore();
}

void UpdateMinimiseButton(CJorWindow& window, Component& button) {
    if (!window.HandleEvents(WEVENT_CLICK, &button)) return;
    if (window.IsMinimised()) {
        window.Restore();
    } else {
        window.Minimise();
    }
    window.PostPeekEvent(WEVENT_CHANGED, window.GetFrame());
}

// ---- Drags that show an outline, and take effect at the release ----

enum class DragPhase { None, Pressed, Held, Released };

/// `subject` is what the outline begins as.
DragPhase FollowOutlineDrag(CJorWindow& window, Component& handle, const JorRect& subject) {
    JORWND_WEVENT_DAT event;
    if (window.HandleEvents(WEVENT_LDOWN_ON, &handle, &event)) {
        handle.moveStart = handle.moveNow = event.Relative();
        handle.moveRect = subject;
        handle.bMoving = true;
        window.GetManager().MoveInPriority(window, PriorityMove::ToFront);
        return DragPhase::Pressed;
    }
    if (!handle.bMoving) return DragPhase::None;
    if (window.HandleEvents(WEVENT_HOLD, &handle, &event)) {
        handle.moveNow = event.Relative();
        return DragPhase::Held;
    }
    handle.bMoving = false;
    return window.HandleEvents(WEVENT_LUP_ON, &handle) ? DragPhase::Released : DragPhase::None;
}

JorPoint DragDistance(const Component& handle) {
    return handle.moveNow - handle.moveStart;
}

void DrawOutline(const JorRect& screenRect) {
    constexpr gfx::Color kWhite{1, 1, 1, 1};
    const auto left = static_cast<float>(screenRect.x), right = static_cast<float>(screenRect.Right());
    const auto top = static_cast<float>(screenRect.y), bottom = static_cast<float>(screenRect.Bottom());
    yatDrawLine(left, top, right, top, kWhite);
    yatDrawLine(right, top, right, bottom, kWhite);
    yatDrawLine(right, bottom, left, bottom, kWhite);
    yatDrawLine(left, bottom, left, top, kWhite);
}

/// The resizing of a frame along one axis, in the coordinates of its window.
struct EdgeDrag {
    int frameStart, frameLength;
    int distance;
    int leastLength;
    int viewStart, viewEnd;

    void Apply(bool nearEdge, bool farEdge, int& start, int& length) const {
        // An axis without a least size is not this handle's to drag, whichever sides it is attached to: else the
        // chat window's right handle, tied to the top and bottom too, would change the height, and its top handle
        // the width, each down to -1.
        if (leastLength == CJORWND_PARTS_TAG::kNoLimit) return;
        if (nearEdge) {
            const int end = frameStart + frameLength;
            start = std::min(std::max(frameStart + distance, viewStart), end - leastLength);
            length = end - start;
        }
        if (farEdge) length = std::min(std::max(frameLength + distance, leastLength), viewEnd - frameStart);
    }
};

void StretchOutline(CJorWindow& window, Component& handle) {
    constexpr int kViewInset = 2;
    const JorRect& frame = window.GetFrame()->rect;
    const JorPoint origin = window.GetScreenPos(), distance = DragDistance(handle);
    const platform::Rect view = GetViewRect();
    const JorPoint viewEnd = JorPoint{view.Width() - kViewInset, view.Height() - kViewInset} - origin;
    const EdgeDrag down{frame.y, frame.height, distance.y, handle.iMinH, -origin.y, viewEnd.y};
    const EdgeDrag across{frame.x, frame.width, distance.x, handle.iMinW, -origin.x, viewEnd.x};

    JorRect& outline = handle.moveRect;
    for (const JorSplitSides& sides : std::span(handle.split.cells).first(window.GetSplitMap().CellCount())) {
        down.Apply(sides.top.has_value(), sides.bottom.has_value(), outline.y, outline.height);
        across.Apply(sides.left.has_value(), sides.right.has_value(), outline.x, outline.width);
    }
}

void UpdateResizeHandle(CJorWindow& window, Component& handle) {
    CJORWND_PARTS_TAG* subject = handle.pParentParts;
    if (!subject || (handle.iMinW == Component::kNoLimit && handle.iMinH == Component::kNoLimit)) return;

    const DragPhase phase = FollowOutlineDrag(window, handle, subject->rect);
    if (phase == DragPhase::Held) {
        StretchOutline(window, handle);
        DrawOutline(handle.moveRect.MovedBy(window.GetScreenPos()));
    } else if (phase == DragPhase::Released) {
        subject->rect = handle.moveRect;
        subject->rect.z = 0;
        window.PostPeekEvent(WEVENT_CHANGED, window.GetFrame());
    }
    if (handle.bMoving) KeepPointerOn(window, handle);
}

/// Carries the outline of a rectangle along with the cursor; true when it is dropped.
bool CarryOutline(CJorWindow& window, Component& handle, const JorRect& subject) {
    const DragPhase phase = FollowOutlineDrag(window, handle, subject);
    if (phase == DragPhase::Held) DrawOutline(handle.moveRect.MovedBy(window.GetScreenPos() + DragDistance(handle)));
    return phase == DragPhase::Released;
}

void UpdateTitleBar(CJorWindow& window, Component& bar) {
    if (CarryOutline(window, bar, window.GetFrame()->rect))
        window.SetPosition(window.GetPosition() + DragDistance(bar));
}

/// The kit only shows the drag; what the drop means is up to the window's owner.
void UpdateRowDragHandle(CJorWindow& window, Component& handle) {
    if (!CarryOutline(window, handle, handle.rect)) return;
    const auto exists = [&](int list) {
        return list >= 0 && list < JORWND_LISTBOX_MAXSIZE && window.GetPart(PartKind::ListBox, list)->bCreated;
    };
    if (!exists(handle.iDragListFrom)) FatalStop("未作成のリストボックス元を指定した、バグです");
    if (!exists(handle.iDragListTo)) FatalStop("未作成のリストボックス先を指定した、バグです");
}

// ---- Dispatch ----

void UpdateWhetherActiveOrNot(CJorWindow& window, Component& component) {
    switch (component.iControlType) {
        case ControlType::SheetTab: return UpdateSheetTab(window, component);
        case ControlType::PullDown: return UpdatePullDown(window, component);
        case ControlType::Slider: return UpdateKnob(window, component);
        case ControlType::ValueDisplay: return SetFormattedString(component.m_Text, u"%d", component.iPCValue);
        default: break;
    }
    if (IsThumb(component.iControlType)) {
        UpdateKnob(window, component);
    } else if (const ScrollBarPiece* button = FindScrollBarPiece(component.iControlType)) {
        UpdateScrollButton(window, component, button->step);
    }
}

void UpdateWhileActive(CJorWindow& window, Component& component) {
    UpdatePressValue(window, component);
    switch (component.iControlType) {
        case ControlType::StepUp: return UpdateStepButton(window, component, component.iStep);
        case ControlType::StepDown: return UpdateStepButton(window, component, -component.iStep);
        case ControlType::CloseButton: return UpdateCloseButton(window, component);
        case ControlType::MinimiseButton: return UpdateMinimiseButton(window, component);
        case ControlType::ResizeHandle: return UpdateResizeHandle(window, component);
        case ControlType::TitleBar: return UpdateTitleBar(window, component);
        case ControlType::RowDragHandle: return UpdateRowDragHandle(window, component);
        default: break;
    }
}

}  // namespace

void CJorWindow::SetControlType(Part* part, ControlType type) {
    auto* component = Require<CJORWND_COMPONENT>(part);
    if (!component) return;
    component->iControlType = type;
    if (type == ControlType::Slider) component->bGauge = true;
    if (const ScrollBarPiece* piece = FindScrollBarPiece(type)) JoinScrollBar(*component, *piece);
}

void CJorWindow::UpdateComponent(CJORWND_COMPONENT& component, bool active) {
    UpdateWhetherActiveOrNot(*this, component);
    if (active) UpdateWhileActive(*this, component);
}
