#pragma once

#include <algorithm>

#include "core/view/view_scale.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/window/jor_geometry.h"

/// Brackets what is queued during its life with the viewport records of a rectangle and of the whole view.
class PartViewport {
public:
    explicit PartViewport(const JorRect& screenRect) {
        yatQueueViewportDefault(nullptr, screenRect.x, screenRect.y, std::max(screenRect.width, 1),
                                std::max(screenRect.height, 1));
    }
    PartViewport(const PartViewport&) = delete;
    PartViewport& operator=(const PartViewport&) = delete;
    ~PartViewport() {
        const platform::Rect view = GetViewRect();
        yatQueueViewportDefault(nullptr, view.left, view.top, view.Width(), view.Height());
    }
};
