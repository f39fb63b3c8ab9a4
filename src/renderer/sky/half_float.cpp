#include "renderer/sky/half_float.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kHalfSign = 0x8000;
constexpr int kSignShift = 16;
constexpr int kHalfMantissaBits = 10;
constexpr int kFloatMantissaBits = 23;
constexpr int kDroppedBits = kFloatMantissaBits - kHalfMantissaBits;
constexpr std::uint32_t kHalfMantissaMask = (1 << kHalfMantissaBits) - 1;
constexpr std::uint32_t kFloatExponentMask = 0xFF;
constexpr std::uint32_t kLargestHalfExponent = 31;
constexpr std::uint32_t kBiasDifference = 127 - 15;

}  // namespace

float agHalfToFloat(std::uint16_t half) {
    if (half == 0) return 0;
    const std::uint32_t magnitude = ((half & ~kHalfSign) << kDroppedBits) + (kBiasDifference << kFloatMantissaBits);
    return std::bit_cast<float>((half & kHalfSign) << kSignShift | magnitude);
}

std::uint16_t agFloatToHalf(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t floatExponent = bits >> kFloatMantissaBits & kFloatExponentMask;
    if (floatExponent < kBiasDifference) return 0;

    const std::uint32_t exponent = std::min(floatExponent - kBiasDifference, kLargestHalfExponent);
    return static_cast<std::uint16_t>((bits >> kSignShift & kHalfSign) | exponent << kHalfMantissaBits |
                                      (bits >> kDroppedBits & kHalfMantissaMask));
}
