#pragma once

#include <span>

#include "platform/display/display.h"
#include "platform/gfx/capabilities.h"

namespace gfx {

/// The one hardware device that draws on a screen, known before any device is made.
struct Adapter {
    int ordinal = 0;
    platform::Display display;  ///< Its name and its modes, all of which have `displayFormat`.
    Format displayFormat = Format::X8R8G8B8;
    Format backBufferFormat = Format::A8R8G8B8;
    Format depthFormat = Format::D24S8;
    Capabilities capabilities;
};

/// One for each screen, in their order.
std::vector<Adapter> ListAdapters(std::span<const platform::Display> displays);

}  // namespace gfx
