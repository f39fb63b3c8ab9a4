#pragma once

#include <array>
#include <cstdint>

#include "core/util/math.h"
#include "platform/gfx/types.h"

/// Names one loaded image within its resource.
enum class ImageHandle : std::uint32_t {};
inline constexpr ImageHandle kNoImage{};

/// The numbers appear in animation files. Any other leaves the blending as it was.
enum class QuadBlend : std::uint32_t { Normal = 0, Additive = 1, Darken = 2 };

/// One textured quad that the 2D layer wants drawn.
struct ImageQuad {
    std::uint32_t frame = 0;   ///< Within the image.
    std::uint32_t typeId = 0;  ///< Picks the resource that holds the image.
    ImageHandle image = kNoImage;
    QuadBlend blend = QuadBlend::Normal;
    bool linearFilter = false;
    bool hidden = false;
    /// Clockwise from the image's top left. Pixel n reaches from n to n + 1; z is a depth.
    std::array<Vec3, 4> corners{};
    std::array<gfx::Float2, 4> texels{};
    gfx::Color colour;  ///< With normal blending, red, green and blue may go up to 2 and brighten.
};
