#pragma once

#include "platform/window/events.h"

inline constexpr platform::Extent kMinimumClientSize{240, 180};

/// Corrects the client area that dragging `edge` proposes, so that it stays 4 : 3 and no smaller than the minimum.
/// A side that is not dragged grows at both of its ends.
void ConstrainSizing(platform::SizingEdge edge, platform::Rect& area);
