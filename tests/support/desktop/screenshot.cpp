#include "support/desktop/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace test {

gfx::Image Screenshot(const std::string& window, const std::string& displayName) {
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(displayName.c_str()), XCloseDisplay);
    if (!display) return {};
    // A window may go at any time, and that is not to end the test's process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    const Window id = std::stoul(window);
    XWindowAttributes place;
    Window child;
    if (!XGetWindowAttributes(display.get(), id, &place) ||
        !XTranslateCoordinates(display.get(), id, place.root, 0, 0, &place.x, &place.y, &child)) {
        return {};
    }
    XImage* const shown =
        XGetImage(display.get(), place.root, place.x, place.y, place.width, place.height, AllPlanes, ZPixmap);
    if (!shown) return {};

    gfx::Image image{place.width, place.height, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(gfx::ToColor(static_cast<gfx::Argb>(XGetPixel(shown, x, y))));
    }
    XDestroyImage(shown);
    return image;
}

}  // namespace test
