#include "core/app/window_sizing.h"

namespace {

using platform::Rect;

/// Which end of an axis is being dragged.
enum class End { Neither, Low, High };

struct Drag {
    End x = End::Neither;
    End y = End::Neither;
};

Drag DragOf(platform::SizingEdge edge) {
    using enum platform::SizingEdge;
    const auto end = [](bool low, bool high) { return low ? End::Low : high ? End::High : End::Neither; };
    return {end(edge == Left || edge == TopLeft || edge == BottomLeft,
                edge == Right || edge == TopRight || edge == BottomRight),
            end(edge == Top || edge == TopLeft || edge == TopRight,
                edge == Bottom || edge == BottomLeft || edge == BottomRight)};
}

void Grow(int& low, int& high, End end, int amount) {
    if (end == End::Low) {
        low -= amount;
    } else if (end == End::High) {
        high += amount;
    } else {
        low -= amount / 2;
        high += amount / 2;
    }
}

void KeepAspect(Drag drag, Rect& area) {
    const int missingWidth = 4 * area.Height() / 3 - area.Width();
    const int missingHeight = 3 * area.Width() / 4 - area.Height();
    const bool corner = drag.x != End::Neither && drag.y != End::Neither;
    if (corner ? missingWidth >= 0 : drag.x == End::Neither) {
        Grow(area.left, area.right, drag.x, missingWidth);
    } else {
        Grow(area.top, area.bottom, drag.y, missingHeight);
    }
}

void KeepMinimum(Drag drag, Rect& area) {
    const int missingWidth = kMinimumClientSize.width - area.Width();
    const int missingHeight = kMinimumClientSize.height - area.Height();
    if (missingWidth <= 0 && missingHeight <= 0) return;
    Grow(area.left, area.right, drag.x, missingWidth / 2 * 2);
    Grow(area.top, area.bottom, drag.y, missingHeight / 2 * 2);
}

}  // namespace

void ConstrainSizing(platform::SizingEdge edge, Rect& area) {
    KeepAspect(DragOf(edge), area);
    KeepMinimum(DragOf(edge), area);
}
