// Scrolling texts and lists, and the thumbs that show and drag the position.

#include <algorithm>

#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"
#include "ui2d/window/slider_track.h"

namespace {

using Part = CJORWND_PARTS_TAG;

/// For a positive divisor; 0 for a dividend below 1.
int DivideUp(int dividend, int divisor) {
    return dividend > 0 ? (dividend + divisor - 1) / divisor : 0;
}

/// What scrolls vertically: the lines of a text or the rows of a list. Lengths are in pixels.
struct Lines {
    Lines(const Part& part, const ScrollMode& mode)
        : list(mode.kind == ScrollKind::List),
          height(std::max(list ? CJorWindow::GetListBoxRowHeight(&part) : CJorWindow::GetCharCellSize(part).height, 1)),
          count(list ? CJorWindow::CountListBoxRows(&part) : CJorWindow::CountPartTextLines(part)),
          first(list ? CJorWindow::GetListFirstRow(&part) : part.iStartLine),
          visible(part.rect.height),
          slack(mode.overscroll ? visible : 0) {}

    /// The greatest `first` that leaves no more than the slack empty.
    int LastFirst() const { return DivideUp(height * count + slack - visible, height); }
    /// These three are in whole lines.
    int Total() const { return std::max((DivideUp(slack, height) + count) * height, 1); }
    int VisibleRoundedUp() const { return DivideUp(visible, height) * height; }
    int VisibleRoundedDown() const { return visible / height * height; }

    void ScrollTo(Part& part, int line) const {
        (list ? CJorWindow::SetListFirstRow : CJorWindow::SetStartLine)(&part, line);
    }

    bool list;
    int height, count, first;
    int visible, slack;
};

/// What scrolls horizontally: the columns of a list. A text counts as having none.
class Columns {
public:
    Columns(const Part& part, const ScrollMode& mode) : visible(part.rect.width) {
        const auto* list = mode.kind == ScrollKind::List ? Require<CJORWND_LISTBOX>(&part) : nullptr;
        if (!list || !RequireColumns(*list)) return;
        widths_ = list->body.iCellPixelW;
        count = list->iColumns;
        first = list->body.iFirstColumn;
        total = StartOf(count) + (mode.overscroll ? visible : 0);
    }

    int StartOf(int column) const { return SumColumnWidths(widths_, std::min(column, count)); }

    /// The last column that starts before an offset.
    int ColumnBefore(int offset) const {
        int column = 0;
        while (column + 1 < count && StartOf(column + 1) < offset) ++column;
        return column;
    }

    int count = 0, first = 0;
    int visible, total = 0;

private:
    std::span<const int> widths_;
};

/// A thumb as a span of its track, which stands for all that can be scrolled through.
class ThumbSpan {
public:
    ThumbSpan(CJORWND_COMPONENT& thumb, ScrollAxis axis, int total)
        : thumb_(thumb),
          start_(axis == ScrollAxis::Vertical ? &JorRect::y : &JorRect::x),
          length_(axis == ScrollAxis::Vertical ? &JorRect::height : &JorRect::width),
          trackStart_(thumb.trackRect.*start_),
          trackLength_(thumb.trackRect.*length_),
          total_(total) {}

    void SizeFor(int visible) {
        constexpr int kLeastLength = 2;
        const int length = std::max(ScaleByRatio(trackLength_, visible, total_), kLeastLength);
        thumb_.rect.*length_ = visible < total_ ? length : trackLength_;
    }
    void MoveTo(int offset) { thumb_.rect.*start_ = trackStart_ + ScaleByRatio(offset, trackLength_, total_); }
    int Offset() const { return ScaleByRatio(thumb_.rect.*start_ - trackStart_, total_, trackLength_); }

    /// A pixel of the track may stand for many lines, so that merely taking hold of the thumb would jump.
    bool IsOnlyGrabbed() const {
        const int start = thumb_.rect.*start_;
        return start != trackStart_ && thumb_.bDragging && start == thumb_.knobStart.*start_;
    }

private:
    CJORWND_COMPONENT& thumb_;
    int JorRect::*start_;
    int JorRect::*length_;
    int trackStart_, trackLength_, total_;
};

ThumbSpan SizeThumb(CJORWND_COMPONENT& thumb, const Lines& lines, int visible) {
    ThumbSpan span(thumb, ScrollAxis::Vertical, lines.Total());
    span.SizeFor(visible);
    return span;
}

ThumbSpan SizeThumb(CJORWND_COMPONENT& thumb, const Columns& columns) {
    ThumbSpan span(thumb, ScrollAxis::Horizontal, columns.total);
    span.SizeFor(columns.visible);
    return span;
}

void ShowPosition(ThumbSpan span, const Lines& lines) {
    if (lines.count > 0) span.MoveTo(lines.height * lines.first);
}

void ShowPosition(ThumbSpan span, const Columns& columns) {
    if (columns.count > 0) span.MoveTo(columns.StartOf(columns.first));
}

}  // namespace

void CJorWindow::Scroll(int step, Part& part, const ScrollMode& mode) {
    if (mode.axis == ScrollAxis::Vertical) {
        const Lines lines(part, mode);
        if (lines.count > 0) lines.ScrollTo(part, std::clamp(lines.first + step, 0, lines.LastFirst()));
        return;
    }
    const Columns columns(part, mode);
    if (columns.count == 0) return;
    int first = std::clamp(columns.first + step, 0, columns.count);
    while (first > 0 && columns.StartOf(first) + columns.visible >= columns.total) --first;
    SetListFirstColumn(&part, first);
}

void CJorWindow::ScrollTextToEnd(Part* part) {
    if (!RequireCreated(part)) return;
    const Lines lines(*part, {.overscroll = part->bOverscroll});
    part->iStartLine = std::clamp(lines.count - lines.visible / lines.height, 0, lines.LastFirst());
}

bool CJorWindow::IsScrollNeeded(const Part& part, const ScrollMode& mode) {
    if (mode.axis == ScrollAxis::Vertical) {
        const Lines lines(part, mode);
        return lines.VisibleRoundedUp() < lines.Total();
    }
    const Columns columns(part, mode);
    return columns.count > 0 && columns.visible < columns.total;
}

void CJorWindow::UpdateScrollStatus() {
    ForEachPart([](Part& part) {
        for (ScrollStatus& status : std::span(part.status).first(part.StatusNum)) {
            status.needed = IsScrollNeeded(part, {status.kind, status.axis, part.bOverscroll});
        }
    });
}

void CJorWindow::PlaceThumb(CJORWND_COMPONENT& thumb, const Part& target, const ScrollMode& mode) {
    if (mode.axis == ScrollAxis::Vertical) {
        const Lines lines(target, mode);
        ShowPosition(SizeThumb(thumb, lines, lines.VisibleRoundedUp()), lines);
    } else {
        const Columns columns(target, mode);
        ShowPosition(SizeThumb(thumb, columns), columns);
    }
}

void CJorWindow::UpdateThumb(CJORWND_COMPONENT& thumb, Part& target, const ScrollMode& mode, bool fromDrag,
                             bool keepPlace) {
    if (target.rect.height < 1) {
        FatalStop("スクロール対象の高さがない");
    } else if (mode.axis == ScrollAxis::Vertical) {
        const Lines lines(target, mode);
        const ThumbSpan span = SizeThumb(thumb, lines, lines.VisibleRoundedDown());
        if (!fromDrag && !keepPlace) ShowPosition(span, lines);
        if (fromDrag && !span.IsOnlyGrabbed()) {
            lines.ScrollTo(target, std::clamp(span.Offset() / lines.height, 0, lines.count));
        }
    } else {
        const Columns columns(target, mode);
        const ThumbSpan span = SizeThumb(thumb, columns);
        if (!fromDrag && !keepPlace) ShowPosition(span, columns);
        if (fromDrag && !span.IsOnlyGrabbed() && columns.count > 0) {
            SetListFirstColumn(&target, columns.ColumnBefore(span.Offset()));
        }
    }
}
