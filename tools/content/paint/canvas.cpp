#include "content/paint/canvas.h"

#include <array>

#include "core/util/byte_writer.h"

namespace content {
namespace {

Point CentreOf(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

}  // namespace

Canvas::Canvas(int width, int height, const Colour& background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

Canvas::Canvas(int width, int height, const Paint& background) : Canvas(width, height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) At(x, y) = background(CentreOf(x, y));
    }
}

Canvas& Canvas::Fill(const Shape& shape, const Colour& colour, float softness) {
    return Fill(shape, Paint([&colour](Point) { return colour; }), softness);
}

Canvas& Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    const auto within = [](float place, int size) { return std::clamp(static_cast<int>(place), 0, size); };
    const int left = within(shape.min.x - softness, width_), right = within(shape.max.x + softness + 1, width_);
    const int top = within(shape.min.y - softness, height_), bottom = within(shape.max.y + softness + 1, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float coverage = SmoothStep(softness / 2, -softness / 2, shape.distance(CentreOf(x, y)));
            if (coverage <= 0) continue;
            const Colour colour = paint(CentreOf(x, y));
            Blend(x, y, WithAlpha(colour, colour.w * coverage));
        }
    }
    return *this;
}

Canvas& Canvas::Draw(const Canvas& picture, int x, int y) {
    for (int row = std::max(y, 0); row < std::min(y + picture.height_, height_); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + picture.width_, width_); ++column)
            Blend(column, row, picture.At(column - x, row - y));
    }
    return *this;
}

void Canvas::Blend(int x, int y, const Colour& colour) {
    Colour& below = At(x, y);
    const float alpha = colour.w + below.w * (1 - colour.w);
    if (alpha > 0) below = WithAlpha(Mix(below, colour, colour.w / alpha), alpha);
}

Bytes Canvas::Bgra() const {
    Bytes bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Colour& pixel : pixels_) {
        for (const float channel : {pixel.z, pixel.y, pixel.x, pixel.w})
            bytes.push_back(static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f));
    }
    return bytes;
}

Bytes Canvas::Tga() const {
    constexpr std::uint8_t kTrueColour = 2, kBitsPerPixel = 32, kTopRowFirstWithAlpha = 0x28;
    ByteWriter file;
    file.Write(std::array<std::uint8_t, 12>{0, 0, kTrueColour});
    file.Write(std::array{static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_)});
    file.Write(std::array{kBitsPerPixel, kTopRowFirstWithAlpha});
    file.Append(Bgra());
    return file.Finish();
}

}  // namespace content
