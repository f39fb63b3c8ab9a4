#include "platform/gfx/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gfx {
namespace {

constexpr std::uint16_t kHalfSign = 0x8000, kHalfInfinity = 0x7C00, kHalfNan = 0x7E00;
constexpr int kHalfMantissaBits = 10;
constexpr int kHalfMinExponent = -14;

template <typename T>
T Load(const std::byte* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void Store(std::byte* bytes, const T& value) {
    std::memcpy(bytes, &value, sizeof value);
}

/// An alpha field above three colour fields of equal width, blue lowest.
struct PackedLayout {
    int alphaBits, colorBits;

    Color Unpack(std::uint32_t texel) const {
        const auto field = [&](int index, int bits) {
            const std::uint32_t most = (1u << bits) - 1;
            return static_cast<float>(texel >> (index * colorBits) & most) / static_cast<float>(most);
        };
        return {field(2, colorBits), field(1, colorBits), field(0, colorBits), field(3, alphaBits)};
    }

    std::uint32_t Pack(const Color& color) const {
        const auto field = [&](float value, int index, int bits) {
            const float unit = value > 0 ? std::min(value, 1.0f) : 0.0f;
            return static_cast<std::uint32_t>(unit * static_cast<float>((1u << bits) - 1) + 0.5f)
                   << (index * colorBits);
        };
        return field(color.a, 3, alphaBits) | field(color.r, 2, colorBits) | field(color.g, 1, colorBits) |
               field(color.b, 0, colorBits);
    }
};

constexpr PackedLayout k8888{8, 8}, k1555{1, 5}, k4444{4, 4};

}  // namespace

int BytesPerTexel(Format format) {
    switch (format) {
        case Format::P8: return 1;
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::R16F: return 2;
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::D24S8:
        case Format::R32F: return 4;
        case Format::A16B16G16R16F: return 8;
        default: return 0;
    }
}

Color DecodeTexel(Format format, const std::byte* texel) {
    const auto half = [texel](int index) { return HalfToFloat(Load<std::uint16_t>(texel + 2 * index)); };
    switch (format) {
        case Format::A8R8G8B8: return k8888.Unpack(Load<Argb>(texel));
        case Format::X8R8G8B8: return k8888.Unpack(Load<Argb>(texel) | 0xFF000000);
        case Format::A1R5G5B5: return k1555.Unpack(Load<std::uint16_t>(texel));
        case Format::A4R4G4B4: return k4444.Unpack(Load<std::uint16_t>(texel));
        case Format::R16F: return {half(0), 1, 1, 1};
        case Format::R32F: return {Load<float>(texel), 1, 1, 1};
        case Format::A16B16G16R16F: return {half(0), half(1), half(2), half(3)};
        default: return {};
    }
}

void EncodeTexel(Format format, const Color& color, std::byte* texel) {
    switch (format) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8: return Store(texel, k8888.Pack(color));
        case Format::A1R5G5B5: return Store(texel, static_cast<std::uint16_t>(k1555.Pack(color)));
        case Format::A4R4G4B4: return Store(texel, static_cast<std::uint16_t>(k4444.Pack(color)));
        case Format::R16F: return Store(texel, FloatToHalf(color.r));
        case Format::R32F: return Store(texel, color.r);
        case Format::A16B16G16R16F:
            return Store(texel, std::array{FloatToHalf(color.r), FloatToHalf(color.g), FloatToHalf(color.b),
                                           FloatToHalf(color.a)});
        default: return;
    }
}

Argb ToArgb(const Color& color) {
    return k8888.Pack(color);
}

float HalfToFloat(std::uint16_t half) {
    // Moved into a float's fields, the bits stand for the value times 2^-112.
    const std::uint32_t bits = static_cast<std::uint32_t>(half & ~kHalfSign) << 13;
    const bool finite = (half & kHalfInfinity) != kHalfInfinity;
    const float magnitude = finite ? std::bit_cast<float>(bits) * 0x1p112f : std::bit_cast<float>(bits | 0x7F800000);
    return half & kHalfSign ? -magnitude : magnitude;
}

std::uint16_t FloatToHalf(float value) {
    if (std::isnan(value)) return kHalfNan;
    const int sign = std::signbit(value) ? kHalfSign : 0;
    const float magnitude = std::min(std::abs(value), 65536.0f);
    const int exponent =
        std::max(static_cast<int>(std::bit_cast<std::uint32_t>(magnitude) >> 23) - 127, kHalfMinExponent);
    const float toSteps = std::bit_cast<float>(static_cast<std::uint32_t>(127 + kHalfMantissaBits - exponent) << 23);
    // The steps include the leading 1, which carries into the exponent field; so does rounding up, as far as infinity.
    const auto steps = static_cast<int>(std::lrint(magnitude * toSteps));
    return static_cast<std::uint16_t>(sign | (((exponent - kHalfMinExponent) << kHalfMantissaBits) + steps));
}

}  // namespace gfx
