#include "platform/window/x_size_hints.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

void HoldShapeOnServer(_XDisplay* display, unsigned long window, const HeldShape& shape) {
    XSizeHints hints{};
    long supplied = 0;
    // A window without hints yet starts from none.
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) hints = {};
    if (shape.ratioWidth > 0 && shape.ratioHeight > 0) {
        hints.flags |= PAspect | PBaseSize;
        hints.min_aspect = {shape.ratioWidth, shape.ratioHeight};
        hints.max_aspect = hints.min_aspect;
        hints.base_width = shape.baseWidth;
        hints.base_height = shape.baseHeight;
    } else {
        hints.flags &= ~(PAspect | PBaseSize);
    }
    XSetWMNormalHints(display, window, &hints);
    // The request would otherwise wait in the buffer until the toolkit next writes to the server.
    XFlush(display);
}

bool IsShapeHeldOnServer(_XDisplay* display, unsigned long window, const HeldShape& shape) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) return false;
    const bool ratio = (hints.flags & PAspect) && (hints.flags & PBaseSize);
    if (shape.ratioWidth <= 0) return !(hints.flags & PAspect);
    return ratio && hints.min_aspect.x == shape.ratioWidth && hints.min_aspect.y == shape.ratioHeight &&
           hints.max_aspect.x == shape.ratioWidth && hints.max_aspect.y == shape.ratioHeight &&
           hints.base_width == shape.baseWidth && hints.base_height == shape.baseHeight;
}

bool IsPointerButtonDownOnServer(_XDisplay* display) {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

}  // namespace platform
