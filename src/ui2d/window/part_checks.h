#pragma once

#include <type_traits>

#include "core/util/debug.h"
#include "ui2d/window/jor_list_box.h"

// The checks with which the operations of a window begin. Each makes a fatal stop when it fails.

inline bool RequireCreated(const CJORWND_PARTS_TAG* part) {
    if (part && part->bCreated) return true;
    FatalStop("存在しないパーツ");
    return false;
}

/// The part as one of class `Kind`, or null.
template <typename Kind, typename Part>
auto* RequireKind(Part* part) {
    auto* typed = dynamic_cast<std::conditional_t<std::is_const_v<Part>, const Kind, Kind>*>(part);
    if (!typed) FatalStop("未対応のiPartsID");
    return typed;
}

/// The part as a created one of class `Kind`, or null.
template <typename Kind, typename Part>
auto* Require(Part* part) {
    return RequireCreated(part) ? RequireKind<Kind>(part) : nullptr;
}

inline bool RequireColumns(const CJORWND_LISTBOX& list) {
    if (list.iColumns <= 0) FatalStop("要素がゼロは異常");
    return list.iColumns > 0;
}
