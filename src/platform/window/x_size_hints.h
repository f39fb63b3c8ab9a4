#pragma once

// Kept apart from the toolkit's headers: the X library's own define words that they use.

struct _XDisplay;

namespace platform {

/// What the window manager is to keep while the user drags a window's edge. The ratio is that of the window's size
/// less the base size; nothing is held while `ratioWidth` is 0.
struct HeldShape {
    int baseWidth = 0;
    int baseHeight = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;

    friend bool operator==(const HeldShape&, const HeldShape&) = default;
};

/// Adds the shape to the size hints that the window has on the server, keeping the others (its minimum size and
/// place), or takes it out again. `window` is the server's id of a top-level window.
void HoldShapeOnServer(_XDisplay* display, unsigned long window, const HeldShape& shape);

/// Whether the shape is among the window's size hints on the server now.
bool IsShapeHeldOnServer(_XDisplay* display, unsigned long window, const HeldShape& shape);

/// Whether any pointer button is down now, wherever the pointer is and whoever has grabbed it.
bool IsPointerButtonDownOnServer(_XDisplay* display);

}  // namespace platform
