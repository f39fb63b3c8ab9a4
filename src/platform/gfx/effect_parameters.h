#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

namespace gfx {

/// The values of an effect's uniforms, by name. Its techniques share them.
class EffectParameters {
public:
    /// Overwrites the first floats of a parameter.
    void Set(std::string_view name, std::span<const float> values);
    /// Empty for a parameter that was never set.
    std::span<const float> Get(std::string_view name) const;

private:
    std::map<std::string, std::vector<float>, std::less<>> values_;
};

}  // namespace gfx
