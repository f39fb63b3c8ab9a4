#pragma once

#include "core/util/math.h"
#include "platform/gfx/types.h"

// Between the device's colours and the vectors that the renderer computes with.

constexpr gfx::Color ToColor(const Vec3& rgb, float alpha) {
    return {rgb.x, rgb.y, rgb.z, alpha};
}

constexpr Vec3 Rgb(const gfx::Color& colour) {
    return {colour.r, colour.g, colour.b};
}

constexpr Vec4 Rgba(const gfx::Color& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}
