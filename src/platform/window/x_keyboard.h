#pragma once

#include <cstdint>

// Kept apart from the toolkit's headers: the X library's own define words that they use.

struct _XDisplay;

namespace platform {

/// Whether the X server has the key down now. `keyCode` is the server's own number for the key.
bool IsKeyDownOnServer(_XDisplay* display, std::uint32_t keyCode);

}  // namespace platform
