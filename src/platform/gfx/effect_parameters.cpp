#include "platform/gfx/effect_parameters.h"

#include <algorithm>

namespace gfx {

void EffectParameters::Set(std::string_view name, std::span<const float> values) {
    std::vector<float>& stored = values_[std::string(name)];
    stored.resize(std::max(stored.size(), values.size()));
    std::ranges::copy(values, stored.begin());
}

std::span<const float> EffectParameters::Get(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::span<const float>() : found->second;
}

}  // namespace gfx
