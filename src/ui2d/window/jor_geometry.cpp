#include "ui2d/window/jor_geometry.h"

#include "core/input/global_input.h"

namespace {

std::optional<JorPoint> ToJorPoint(std::optional<platform::Point> point) {
    return point ? std::optional(JorPoint{point->x, point->y}) : std::nullopt;
}

}  // namespace

std::optional<JorPointer> JorPointer::Read() {
    const GlobalInput* input = GetGlobalInput();
    if (!input) return std::nullopt;
    const platform::Point cursor = input->GetMousePos(PointerUnits::Virtual);
    return JorPointer{.cursor = {cursor.x, cursor.y},
                      .leftDragStart = ToJorPoint(input->GetLeftDragStart(PointerUnits::Virtual)),
                      .rightDragStart = ToJorPoint(input->GetRightDragStart(PointerUnits::Virtual))};
}

bool JorPointer::Touches(const JorRect& screenRect) const {
    return screenRect.Contains(cursor) || (leftDragStart && screenRect.Contains(*leftDragStart)) ||
           (rightDragStart && screenRect.Contains(*rightDragStart));
}
