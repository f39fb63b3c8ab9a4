#pragma once

#include <functional>

#include "ui2d/window/jor_list_box.h"

struct VisibleCell {
    JorListEntry& entry;
    int column;
    JorRect rect;  ///< From the list box's top left.
};

/// Visits the cells that a list box shows, row by row. `overrunMessage` is the fatal stop for a cell that a wrong
/// scroll position has put outside the entries.
void ForEachVisibleCell(const CJORWND_LISTBOX& list, const char* overrunMessage,
                        const std::function<void(const VisibleCell&)>& visit);

/// Visits the parts within a cell from back to front.
void ForEachRowPart(const JorListEntry& entry, const std::function<void(CJORWND_PARTS_TAG&)>& visit);
