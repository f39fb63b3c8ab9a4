#pragma once

#include <string>

#include "platform/gfx/image.h"

namespace test {

/// What the display (empty: the test's) shows where the window of that id is; no pixels if it is not wholly on the
/// screen.
gfx::Image Screenshot(const std::string& window, const std::string& displayName = {});

}  // namespace test
