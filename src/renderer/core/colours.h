#pragma once

#include <algorithm>

#include "core/util/math.h"
#include "platform/gfx/types.h"

/// The exponent of every highlight.
inline constexpr float kSpecularPower = 16;

// Between the device's colours and the vectors that the renderer computes with.

constexpr gfx::Color ToColor(const Vec3& rgb, float alpha) {
    return {rgb.x, rgb.y, rgb.z, alpha};
}

constexpr gfx::Color ToColor(const Vec4& rgba) {
    return {rgba.x, rgba.y, rgba.z, rgba.w};
}

constexpr Vec3 Rgb(const gfx::Color& colour) {
    return {colour.r, colour.g, colour.b};
}

constexpr Vec4 Rgba(const gfx::Color& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

/// Packs red, green, blue and alpha on a scale of 0..255, truncated and clamped.
constexpr gfx::Argb agPackColour(const Vec4& colour) {
    const auto byte = [](float value) { return value > 0 ? static_cast<gfx::Argb>(std::min(value, 255.0f)) : 0; };
    return byte(colour.w) << 24 | byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z);
}
