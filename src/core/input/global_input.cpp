#include "core/input/global_input.h"

#include <algorithm>

#include "core/util/debug.h"
#include "core/view/view_scale.h"

using platform::Point;

namespace {

constexpr int kClickSlack = 22;
constexpr int kMoveSlack = 2;

bool IsVirtual(PointerUnits units) {
    if (units != PointerUnits::Client && units != PointerUnits::Virtual) FatalStop("未定義の取得モード");
    return units == PointerUnits::Virtual;
}

Point InUnits(Point point, PointerUnits units) {
    return IsVirtual(units) ? ClientToVirtual(point) : point;
}

std::optional<Point> DragStart(const ButtonStatus& button, PointerUnits units) {
    if (!button.down && !button.dragEnded) return std::nullopt;
    return InUnits(button.dragStart, units);
}

int LongerSide(Point move) {
    return std::max(std::abs(move.x), std::abs(move.y));
}

}  // namespace

void GlobalInput::Update() {
    BeginTextFrame();
    UpdateFocus();
    if (!m_Status.active) {
        ClearEvents();
        m_Status = previous_ = {};
        return;
    }
    previous_ = m_Status;
    UpdateKeyboard();
    UpdateCursor();
    UpdateMouse();
    CountIdleFrames();
}

Point GlobalInput::GetMousePos(PointerUnits units) const {
    return InUnits(m_Status.cursor, units);
}

std::optional<Point> GlobalInput::GetLeftDragStart(PointerUnits units) const {
    return DragStart(m_Status.left, units);
}

std::optional<Point> GlobalInput::GetRightDragStart(PointerUnits units) const {
    return DragStart(m_Status.right, units);
}

void GlobalInput::SetLeftDragStart(Point point, PointerUnits units) {
    if (IsVirtual(units)) point = VirtualToClient(point);
    if (m_Status.left.down) m_Status.left.dragStart = point;
}

bool GlobalInput::IsRightClick() const {
    return m_Status.right.dragEnded && LongerSide(m_Status.right.dragDelta) <= kClickSlack;
}

bool GlobalInput::IsMouseMoved() const {
    return LongerSide(m_Status.cursorMove) > kMoveSlack;
}

bool GlobalInput::IsModifierPressed() const {
    return (m_Status.iKeyButton != 0 && m_Status.iKeyButton != previous_.iKeyButton) || HadKeyUp();
}

const InputStatus& GetInputStatus() {
    static constexpr InputStatus kNothing;
    return GetGlobalInput() ? GetGlobalInput()->Status() : kNothing;
}
