#pragma once

#include "platform/window/events.h"
#include "ui2d/virtual_screen/virtual_screen.h"

/// A point or a size in virtual-screen units, in whole client pixels.
inline platform::Point VirtualToClientPixels(platform::Point units) {
    return {TruncateToPixel(static_cast<float>(units.x) * GetScreenScaleX()),
            TruncateToPixel(static_cast<float>(units.y) * GetScreenScaleY())};
}
