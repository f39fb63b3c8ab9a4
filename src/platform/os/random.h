#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// Fills the buffer from the system's random source, fit for keys. Throws `std::system_error` if there is none.
void FillRandom(std::span<std::uint8_t> buffer);

}  // namespace platform
