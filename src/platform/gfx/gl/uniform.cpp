#include "platform/gfx/gl/uniform.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace gfx::gl {

void Uniform::Set(std::span<const float> values) {
    values = values.first(std::min(values.size(), values_.size()));
    if (values.empty() || std::memcmp(values.data(), values_.data(), values.size_bytes()) == 0) return;
    std::ranges::copy(values, values_.begin());
    const auto count = static_cast<GLsizei>((values.size() + components_ - 1) / components_);
    switch (components_) {
        case 1: glUniform1fv(location_, count, values_.data()); break;
        case 2: glUniform2fv(location_, count, values_.data()); break;
        case 3: glUniform3fv(location_, count, values_.data()); break;
        default: glUniform4fv(location_, count, values_.data()); break;
    }
}

void Uniform::Assign(std::span<const float> values) {
    std::vector<float> padded(values.begin(), values.end());
    padded.resize(values_.size());
    Set(padded);
}

}  // namespace gfx::gl
