#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

/// The first `count` 32-bit words of pi behind the point: 0x243f6a88, 0x85a308d3, ...
std::vector<std::uint32_t> pi_fraction_words(std::size_t count);

}  // namespace orv
