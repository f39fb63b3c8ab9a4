#pragma once

#include <vector>

#include "platform/gfx/types.h"

namespace gfx {

/// The pixels of a render target, row by row from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<Color> pixels;

    const Color& At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
    /// Clamped to 0..1 and rounded.
    Argb ArgbAt(int x, int y) const;
};

}  // namespace gfx
