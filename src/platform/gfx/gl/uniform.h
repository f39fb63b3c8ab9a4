#pragma once

#include <span>
#include <vector>

namespace gfx::gl {

/// Plain structs of floats, seen as the floats they hold.
template <typename T, std::size_t Extent>
std::span<const float> AsFloats(std::span<T, Extent> values) {
    return {reinterpret_cast<const float*>(values.data()), values.size_bytes() / sizeof(float)};
}

/// A float, bool or vector uniform of a linked program, or an array of them. Remembers what it holds.
class Uniform {
public:
    /// One that the program does not use.
    Uniform() = default;
    Uniform(int location, int components, int elementCount)
        : location_(location), components_(components), values_(static_cast<std::size_t>(components) * elementCount) {}

    bool IsUsed() const { return !values_.empty(); }

    /// Sets its first floats, unless they hold these values already. The program must be in use.
    void Set(std::span<const float> values);
    /// As `Set`, with zeros for the floats that `values` does not reach.
    void Assign(std::span<const float> values);

private:
    int location_ = -1;
    int components_ = 0;
    std::vector<float> values_;
};

}  // namespace gfx::gl
