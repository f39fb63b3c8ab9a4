#include "platform/gfx/adapter.h"

namespace gfx {

std::vector<Adapter> ListAdapters(std::span<const platform::Display> displays) {
    std::vector<Adapter> adapters;
    for (const platform::Display& display : displays) {
        adapters.push_back({.ordinal = static_cast<int>(adapters.size()), .display = display});
    }
    return adapters;
}

}  // namespace gfx
