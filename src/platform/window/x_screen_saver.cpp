#include "platform/window/x_screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

bool CanSuspendScreenSaver(_XDisplay* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return false;
    if (!XScreenSaverQueryVersion(display, &major, &minor)) return false;
    return major > 1 || (major == 1 && minor >= 1);
}

void SuspendScreenSaver(_XDisplay* display, bool suspended) {
    XScreenSaverSuspend(display, suspended ? True : False);
    // The request would otherwise wait in the buffer until the toolkit next writes to the server.
    XFlush(display);
}

}  // namespace platform
