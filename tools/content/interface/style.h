#pragma once

#include "content/lettering/lettering.h"
#include "content/paint/canvas.h"

// What all the screens have in common. Everything is painted where it is shown, on a canvas the size of the screen.

namespace content {

inline constexpr float kScreenWidth = 800, kScreenHeight = 600;
inline constexpr float kScreenMiddle = kScreenWidth / 2;

namespace palette {
constexpr Colour kInk = Rgb(0x141D30);
constexpr Colour kCream = Rgb(0xFFF6E2);
constexpr Colour kAmber = Rgb(0xFFB94A);
constexpr Colour kLightTeal = Rgb(0x8DEBE0);
constexpr Colour kMist = Rgb(0xB4C6DE);
}  // namespace palette

/// Clear, or filled with `background`.
Canvas ScreenCanvas(const Canvas::Paint& background = [](Point) { return Colour{}; });

/// From one colour at the top of `shape` to another at its bottom.
Canvas::Paint Downward(const Shape& shape, const Colour& top, const Colour& bottom);

/// Tilted forward about its middle, as all plates and headlines are.
Shape Leaning(const Shape& shape);
Shape Plate(Point centre, float width, float height);

/// With a dark edge, so that it can be read over anything.
void PaintEdged(Canvas& canvas, const Shape& shape, const Colour& colour, float edge = 2);
/// Large letters that stand out from the screen; `edge` is also the measure of their depth.
void PaintRaised(Canvas& canvas, const Shape& letters, const Colour& top, const Colour& bottom, float edge);
/// A headline on a plate of its own.
void PaintTag(Canvas& canvas, std::string_view headline, Point centre, float height, const Colour& colour);
void PaintLogo(Canvas& canvas, Point centre, float height);

/// Paints a row of keyboard keys from `left` on, and returns where it ends.
float PaintKeys(Canvas& canvas, const std::vector<std::string_view>& keys, Point left, float size);

}  // namespace content
