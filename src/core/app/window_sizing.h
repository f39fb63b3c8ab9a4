#pragma once

#include "platform/window/events.h"

inline constexpr platform::Extent kMinimumClientSize{240, 180};
/// Width : height of the client area, which the window keeps also while its edge is dragged.
inline constexpr platform::Extent kClientRatio{4, 3};

/// Corrects the client area that dragging `edge` proposes, so that it stays 4 : 3 and no smaller than the minimum.
/// A side that is not dragged grows at both of its ends.
void ConstrainSizing(platform::SizingEdge edge, platform::Rect& area);
