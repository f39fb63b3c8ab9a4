#pragma once

#include <iterator>

/// A container's elements from last to first, for a range-based loop. Clang 14 cannot compile the standard views.
template <typename Container>
auto Reversed(Container& container) {
    struct Range {
        Container& elements;
        auto begin() const { return std::rbegin(elements); }
        auto end() const { return std::rend(elements); }
    };
    return Range{container};
}
