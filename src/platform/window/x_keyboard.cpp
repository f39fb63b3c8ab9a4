#include "platform/window/x_keyboard.h"

#include <X11/Xlib.h>

namespace platform {

bool IsKeyDownOnServer(_XDisplay* display, std::uint32_t keyCode) {
    // One bit a key, lowest key code first.
    char keys[32] = {};
    if (keyCode >= sizeof(keys) * 8) return false;
    XQueryKeymap(display, keys);
    return (static_cast<unsigned char>(keys[keyCode / 8]) >> (keyCode % 8)) & 1;
}

}  // namespace platform
