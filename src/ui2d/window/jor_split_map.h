#pragma once

#include <array>
#include <optional>

#include "ui2d/window/jor_geometry.h"

/// The sides of a cell that a rectangle is tied to, each with its margin inwards. Tied to two opposite sides, the
/// rectangle stretches between them; tied to one, it keeps its size.
using JorSplitSides = JorSides<std::optional<int>>;

inline constexpr int kJorMaxSplitCells = 16;

/// How one rectangle follows the frame of its window.
struct JorSplitAttachment {
    bool attached = false;
    bool full = false;  ///< Every cell counts as reaching down to the frame's bottom.
    std::array<JorSplitSides, kJorMaxSplitCells> cells;
};

/// Divides a window's frame into equal cells, which are numbered row by row.
class JorSplitMap {
public:
    /// A map of no cells, or of too many, is refused with a fatal stop.
    void Resize(int columns, int rows);
    int CellCount() const { return iSplitCols * iSplitRows; }

    /// A cell outside the map is refused with a fatal stop.
    void Attach(JorSplitAttachment& attachment, int column, int row, const JorSplitSides& sides, bool full) const;
    /// Where two cells tie the same side, the later one holds.
    void Apply(const JorSplitAttachment& attachment, const JorRect& frame, JorRect& rect) const;

private:
    int iSplitCols = 1, iSplitRows = 1;
};
