#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace gfx {

/// A plain struct or array of exactly `Count` floats, such as the vectors and matrices of the layers above.
template <typename T, int Count>
concept FloatBlock = std::is_trivially_copyable_v<T> && !std::is_scalar_v<T> && sizeof(T) == Count * sizeof(float);

struct Float2 {
    float x = 0, y = 0;
    bool operator==(const Float2&) const = default;
};

/// A point or a direction. Converts from any block of three floats.
struct Float3 {
    float x = 0, y = 0, z = 0;

    constexpr Float3() = default;
    constexpr Float3(float newX, float newY, float newZ) : x(newX), y(newY), z(newZ) {}
    template <FloatBlock<3> T>
    constexpr Float3(const T& other) : Float3(std::bit_cast<Float3>(other)) {}

    template <FloatBlock<3> T>
    constexpr T As() const {
        return std::bit_cast<T>(*this);
    }
    bool operator==(const Float3&) const = default;
};

/// One constant register.
using Float4 = std::array<float, 4>;

/// A colour packed as 0xAARRGGBB; in memory, the bytes blue, green, red, alpha.
using Argb = std::uint32_t;

/// Channels are 0..1 on an 8-bit target and unbounded on a floating-point one.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

constexpr Color ToColor(Argb packed) {
    const auto channel = [packed](int shift) { return static_cast<float>(packed >> shift & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

/// Row-major, for row vectors: p' = p M, with the translation in row 3. The identity by default.
/// Converts from any block of sixteen floats in the same layout.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    constexpr Matrix() = default;
    template <FloatBlock<16> T>
    constexpr Matrix(const T& other) : Matrix(std::bit_cast<Matrix>(other)) {}

    template <FloatBlock<16> T>
    constexpr T As() const {
        return std::bit_cast<T>(*this);
    }
    bool operator==(const Matrix&) const = default;
};

/// In pixels from the top left; `right` and `bottom` lie just outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

/// The part of the render target that clip space maps to, in pixels from the top left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
    bool operator==(const Viewport&) const = default;
};

}  // namespace gfx
