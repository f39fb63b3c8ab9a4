#pragma once

#include <string>
#include <vector>

namespace platform {

/// A width and a height in device pixels.
struct Extent {
    int width = 0;
    int height = 0;

    friend bool operator==(const Extent&, const Extent&) = default;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  ///< In hertz.

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

/// One screen of the desktop. The screen's own mode never changes: a smaller mode is scaled up to fill it.
struct Display {
    std::string name;
    DisplayMode desktopMode;
    std::vector<DisplayMode> modes;  ///< Smallest first; the desktop's mode is the last.
};

}  // namespace platform
