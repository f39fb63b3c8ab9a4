#pragma once

#include <functional>
#include <vector>

#include "content/paint/colour.h"
#include "content/paint/shapes.h"
#include "core/util/byte_reader.h"

namespace content {

/// A picture that is painted from code, with smooth edges. Paint is laid over what is there by its alpha.
class Canvas {
public:
    /// The colour at a pixel's centre.
    using Paint = std::function<Colour(Point)>;

    Canvas(int width, int height, const Colour& background = {});
    Canvas(int width, int height, const Paint& background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Colour& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    /// The edge fades over `softness` pixels: more than 1 makes a glow or a shadow.
    Canvas& Fill(const Shape& shape, const Colour& colour, float softness = 1);
    Canvas& Fill(const Shape& shape, const Paint& paint, float softness = 1);
    /// Lays `picture` over this one with its top left corner at (x, y).
    Canvas& Draw(const Canvas& picture, int x, int y);

    /// Four bytes a pixel: blue, green, red, alpha. The top row comes first.
    Bytes Bgra() const;
    /// An uncompressed 32-bit TGA file.
    Bytes Tga() const;

private:
    void Blend(int x, int y, const Colour& colour);

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace content
