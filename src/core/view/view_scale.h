#pragma once

#include "platform/window/events.h"

/// Between pixels of the window's client area and pixels of the back buffer ("virtual" units), which differ in full
/// screen and while a resize has not settled. Results are truncated towards zero. Main thread only.

/// Without a back buffer, or with a client area that has no size, the two count as alike.
void SetViewSizes(platform::Extent client, platform::Extent backBuffer);

platform::Point ClientToVirtual(platform::Point point);
platform::Point VirtualToClient(platform::Point point);
/// A rectangle that is inside out becomes one pixel wide or high first.
platform::Rect ClientRectToVirtual(platform::Rect rect);

/// The whole client area in back-buffer pixels.
platform::Rect GetViewRect();
