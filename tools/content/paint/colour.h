#pragma once

#include <algorithm>
#include <cstdint>

#include "core/util/math.h"

namespace content {

/// Red, green, blue and straight alpha, each from 0 to 1.
using Colour = Vec4;

/// From 0xRRGGBB.
constexpr Colour Rgb(std::uint32_t rgb, float alpha = 1) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}

constexpr Colour WithAlpha(const Colour& colour, float alpha) {
    return Colour::From(colour.Xyz(), alpha);
}

/// Lighter above 1, darker below.
constexpr Colour Shaded(const Colour& colour, float factor) {
    return Colour::From(colour.Xyz() * factor, colour.w);
}

/// Eases from 0 at `from` to 1 at `to`, and stays there beyond them.
constexpr float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// The colours that the whole game is painted in.
namespace palette {
constexpr Colour kSand = Rgb(0xE6CFA0);
constexpr Colour kSlate = Rgb(0x56709A);
constexpr Colour kDeepSlate = Rgb(0x232F47);
constexpr Colour kTeal = Rgb(0x19B5AC);
constexpr Colour kOrange = Rgb(0xFF7F1F);
constexpr Colour kWhite = Rgb(0xF6F8FA);
constexpr Colour kDarkRed = Rgb(0x93242A);
}  // namespace palette

}  // namespace content
