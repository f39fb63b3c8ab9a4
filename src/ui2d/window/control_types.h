#pragma once

#include "ui2d/window/jor_window.h"

constexpr bool IsThumb(ControlType type) {
    return type == ControlType::TextVerticalThumb || type == ControlType::TextHorizontalThumb ||
           type == ControlType::ListVerticalThumb || type == ControlType::ListHorizontalThumb;
}

/// How a piece of a scroll bar scrolls its linked part, which it must have.
inline ScrollMode ScrollModeOf(const CJORWND_COMPONENT& bar) {
    return {bar.iScrollKind, bar.iScrollAxis, bar.pParentParts->bOverscroll};
}

/// The part's entry for the kind and axis of a piece of its scroll bar; null when it has none.
inline const ScrollStatus* FindScrollStatus(const CJORWND_PARTS_TAG& target, const CJORWND_PARTS_TAG& bar) {
    for (const ScrollStatus& status : std::span(target.status).first(target.StatusNum)) {
        if (status.kind == bar.iScrollKind && status.axis == bar.iScrollAxis) return &status;
    }
    return nullptr;
}
