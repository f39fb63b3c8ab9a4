#include "support/desktop/drop_down.h"

#include <X11/Xlib.h>

#include <memory>
#include <span>
#include <thread>

#include "support/wait.h"

namespace test {
namespace {

using DisplayHandle = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

/// A drop-down is placed by the program and not framed by the window manager, unlike the program's windows. The window
/// manager keeps a hidden window of one pixel of its own.
bool IsDropDownMenu(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
           attributes.override_redirect && attributes.width > 1 && attributes.height > 1;
}

bool DropDownMenuShows(const std::string& displayName) {
    const DisplayHandle display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()), XCloseDisplay);
    if (!display) return false;
    // A menu may close at any time, and that is not to end the test's process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count)) return false;
    bool shows = false;
    for (const Window child : std::span(children, count)) shows = shows || IsDropDownMenu(display.get(), child);
    if (children) XFree(children);
    return shows;
}

}  // namespace

bool AwaitDropDownMenu(bool open, std::chrono::seconds deadline, const std::string& display) {
    const auto seen = [&] {
        if (DropDownMenuShows(display) == open) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
    };
    return WaitUntil(seen, deadline);
}

}  // namespace test
