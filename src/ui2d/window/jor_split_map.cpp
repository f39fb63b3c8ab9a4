#include "ui2d/window/jor_split_map.h"

#include "core/util/debug.h"

namespace {

/// A cell's extent along one axis.
struct CellSpan {
    int frameStart = 0, frameLength = 0;
    float from = 0, to = 0;  ///< As shares of the frame's length.
};

float Share(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

void TieToCell(const CellSpan& cell, std::optional<int> nearMargin, std::optional<int> farMargin, int& start,
               int& length) {
    const float nearEdge = static_cast<float>(cell.frameLength) * cell.from;
    const float farEdge = static_cast<float>(cell.frameLength) * cell.to;
    const auto plus = [](float edge, int pixels) { return static_cast<int>(edge + static_cast<float>(pixels)); };

    if (nearMargin) start = plus(nearEdge, cell.frameStart + *nearMargin);
    if (nearMargin && farMargin) {
        length = plus(farEdge - nearEdge, -*farMargin - *nearMargin);
    } else if (farMargin) {
        start = plus(farEdge, cell.frameStart - *farMargin - length);
    }
}

}  // namespace

void JorSplitMap::Resize(int columns, int rows) {
    if (columns < 1 || rows < 1 || columns > kJorMaxSplitCells / rows) {
        FatalStop("SplitMap 範囲外おかしい");
        return;
    }
    iSplitCols = columns;
    iSplitRows = rows;
}

void JorSplitMap::Attach(JorSplitAttachment& attachment, int column, int row, const JorSplitSides& sides,
                         bool full) const {
    if (column < 0 || column >= iSplitCols) {
        FatalStop("SplitMap xが範囲外");
    } else if (row < 0 || row >= iSplitRows) {
        FatalStop("SplitMap yが範囲外");
    } else {
        attachment.attached = true;
        attachment.full = full;
        attachment.cells[row * iSplitCols + column] = sides;
    }
}

void JorSplitMap::Apply(const JorSplitAttachment& attachment, const JorRect& frame, JorRect& rect) const {
    for (int cell = 0; cell < CellCount(); ++cell) {
        const int row = cell / iSplitCols, column = cell % iSplitCols;
        const JorSplitSides& sides = attachment.cells[cell];
        const float bottom = attachment.full ? 1.0f : Share(row + 1, iSplitRows);
        TieToCell({frame.y, frame.height, Share(row, iSplitRows), bottom}, sides.top, sides.bottom, rect.y,
                  rect.height);
        TieToCell({frame.x, frame.width, Share(column, iSplitCols), Share(column + 1, iSplitCols)}, sides.left,
                  sides.right, rect.x, rect.width);
    }
}
