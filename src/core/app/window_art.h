#pragma once

#include "platform/window/window.h"

/// A ball in front of a monolith.
platform::Bitmap DrawWindowIcon();

/// An arrowhead whose tip is at `kCursorHotSpot`.
platform::Bitmap DrawCursor();
inline constexpr platform::Point kCursorHotSpot{2, 2};
