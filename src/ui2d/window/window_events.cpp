// What the mouse and the keys do to the parts of a window.

#include "core/input/global_input.h"
#include "ui2d/window/jor_window_manager.h"
#include "ui2d/window/part_checks.h"

namespace {

constexpr bool HappensAnywhere(JorEventCode code) {
    return code >= WEVENT_LUP && code <= WEVENT_RDOWN;
}

constexpr bool IgnoresCover(JorEventCode code) {
    return code == WEVENT_HIT || code == WEVENT_RHOLD_ON || code == WEVENT_RUP_ON || code == WEVENT_HOLD ||
           code == WEVENT_LUP_ON;
}

bool ReportRelease(const ButtonStatus& button, JorEventDetails& details) {
    if (!button.dragEnded) return false;
    details.iDragX = button.dragDelta.x;
    details.iDragY = button.dragDelta.y;
    return true;
}

bool ReportCell(const CJORWND_PARTS_TAG& part, JorEventDetails& details) {
    const std::optional<ListCell> cell = CJorWindow::HitListBoxCell(&part, {details.iRelX, details.iRelY});
    if (!cell) return false;
    details.iCellCol = cell->column;
    details.iCellRow = cell->row;
    return true;
}

/// Whether the mouse does what the code asks about, wherever it is.
bool IsButtonEvent(JorEventCode code, const GlobalInput& input, JorEventDetails& details) {
    const InputStatus& status = input.Status();
    switch (code) {
        case WEVENT_LUP: return status.left.dragEnded;
        case WEVENT_RUP: return status.right.dragEnded;
        case WEVENT_LUP_ON: return ReportRelease(status.left, details);
        case WEVENT_RUP_ON: return ReportRelease(status.right, details);
        case WEVENT_LDOWN:
        case WEVENT_LDOWN_ON: return input.IsLeftPressed();
        case WEVENT_RDOWN:
        case WEVENT_RDOWN_ON: return input.IsRightPressed();
        case WEVENT_LDBLCLK: return status.left.doubleClick;
        case WEVENT_RDBLCLK: return status.right.doubleClick;
        case WEVENT_RCLICK: return input.IsRightClick();
        case WEVENT_RHOLD_ON: return input.IsRightHeld();
        case WEVENT_MOVE_ON: return input.IsMouseMoved();
        default: return false;
    }
}

/// Whether the event happens to a part that the pointer is known to reach.
bool IsPointerEvent(JorEventCode code, const CJORWND_PARTS_TAG& part, const GlobalInput& input,
                    JorEventDetails& details) {
    switch (code) {
        case WEVENT_HIT:
        case WEVENT_OVER: return true;
        case WEVENT_HOLD: return part.bHeld;
        case WEVENT_CLICK: return part.bClicked;
        case WEVENT_CELL_CLICK: return part.bClicked && ReportCell(part, details);
        case WEVENT_CELL_OVER: return ReportCell(part, details);
        default: return IsButtonEvent(code, input, details);
    }
}

/// Typing holds both key events for as long as it is recent, so that a box keeps its caret in view between the keys.
bool IsKeyEvent(JorEventCode code, const GlobalInput& input, JorEventDetails& details) {
    const bool modifier = code == WEVENT_KEY_HOLD ? input.IsModifierDown() : input.IsModifierPressed();
    if (!modifier && !input.HasRecentInput()) return false;
    details.dwModifier = static_cast<std::uint32_t>(input.Status().iKeyButton);
    return true;
}

void UpdateClickState(CJorWindow& window, CJORWND_PARTS_TAG& part) {
    part.bHeld = part.bClicked = false;
    if (!window.IsOpened() || !part.bActive) return;

    if (window.HandleEvents(WEVENT_LDOWN_ON, &part)) {
        part.bArmed = part.bHeld = true;
    } else if (GetInputStatus().left.down && GetGlobalInput()->PreviousStatus().left.down) {
        part.bHeld = part.bArmed;
    } else if (part.bArmed && window.HandleEvents(WEVENT_LUP_ON, &part)) {
        part.bArmed = false;
        part.bClicked = true;
    }
}

}  // namespace

bool CJorWindow::HandleEvents(JorEventCode code, Part* part, JORWND_WEVENT_DAT* out, const JorEventSearch& search) {
    const GlobalInput* input = GetGlobalInput();
    JorEventDetails unwanted;
    JorEventDetails& details = out ? *out : unwanted;

    if (code < WEVENT_HIT || code > WEVENT_USER_2) {
        FatalStop("未定義のイベント要求 iWEvent=%d", code);
        return false;
    }
    if (HappensAnywhere(code)) return input && IsButtonEvent(code, *input, details);
    if (!part || !part->bCreated) {
        FatalStop("それは作って無いパーツです");
        return false;
    }
    if (part->ReceiveEvent(code, out, search)) return true;
    if (!bOpened || !part->bActive || !input) return false;
    if (code == WEVENT_KEY_HOLD || code == WEVENT_KEY_DOWN) return IsKeyEvent(code, *input, details);

    const JorPointer pointer = *JorPointer::Read();
    details.iMouseX = pointer.cursor.x;
    details.iMouseY = pointer.cursor.y;
    if (!HitTestPart(*part, pointer)) return false;
    const JorPoint relative = pointer.cursor - GetScreenRect(*part).Origin();
    details.iRelX = relative.x;
    details.iRelY = relative.y;

    if (!IgnoresCover(code) && (pManager->IsPointCovered(pointer, iHWnd) || IsPartCovered(*part, pointer)))
        return false;
    return IsPointerEvent(code, *part, *input, details);
}

void CJorWindow::PostPeekEvent(JorEventCode code, Part* part, const JORWND_WEVENT_DAT* record) {
    const CJorWindow* top = GetTopAncestor();
    if (top && top->bMinimised) return;
    if (RequireCreated(part)) part->events.Post(code, record);
}

void CJorWindow::RefreshEvents() {
    ForEachPart([](Part& part) { part.events.Refresh(); });
}

JorRect CJorWindow::GetScreenRect(const Part& part) const {
    const JorPoint cell = part.bInCell ? JorPoint{part.iCellX, part.iCellY} : JorPoint{};
    return part.rect.MovedBy(GetScreenPos() + cell);
}

bool CJorWindow::HitTestPart(const Part& part, const JorPointer& pointer) const {
    return (!part.bInCell || part.bDrawnInCell) && pointer.Touches(GetScreenRect(part));
}

CJORWND_PARTS_TAG* CJorWindow::FindPartAt(const JorPointer& pointer) {
    return FindPart({PartKind::Component, PartKind::ListBox, PartKind::EditBox, PartKind::View, PartKind::Frame},
                    [&](const Part& part) { return part.bActive && HitTestPart(part, pointer); });
}

bool CJorWindow::IsPartCovered(const Part& part, const JorPointer& pointer) {
    const Part* first =
        FindPart({PartKind::Component, PartKind::ListBox, PartKind::EditBox, PartKind::View},
                 [&](const Part& other) { return &other == &part || (other.bActive && HitTestPart(other, pointer)); });
    return first && first != &part;
}

void CJorWindow::FrameMoveParts() {
    if (!bOpened) ClearClicks();
    ForEachPart([this](Part& part) { FrameMovePart(part); });
}

void CJorWindow::FrameMovePart(Part& part) {
    if (!part.bCreated) return;
    UpdateClickState(*this, part);
    FollowFrame(part);

    switch (part.iPartsID) {
        case PartKind::Component: UpdateComponent(static_cast<CJORWND_COMPONENT&>(part), part.bActive); break;
        case PartKind::EditBox: UpdateEditBox(static_cast<CJORWND_EDITBOX&>(part)); break;
        case PartKind::ListBox: UpdateListBoxInput(static_cast<CJORWND_LISTBOX&>(part)); break;
        default: break;
    }
    const bool countsDown = part.bActive && part.iPressMode != PressMode::None && part.iUserValue > 0;
    if (countsDown && !part.bClicked) --part.iUserValue;
}

void CJorWindow::ClearClicks() {
    ForEachPart([](Part& part) { part.bClicked = false; });
}
