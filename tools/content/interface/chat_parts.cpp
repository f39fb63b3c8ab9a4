#include "content/interface/interface.h"
#include "content/interface/style.h"

namespace content {
namespace {

using namespace palette;

/// The game cuts a window's corners, edges and middle from this one box.
void PaintBox(Canvas& canvas, Point size, float radius, const Colour& fill, const Colour& rim) {
    const Shape box = Rectangle({0, 0}, size, radius);
    canvas.Fill(box, fill).Fill(Outline(Grown(box, -0.5f), 1), rim);
}

void PaintArrowButton(Canvas& canvas, Point topLeft, bool up, const Colour& colour) {
    const float base = up ? 7 : 2, tip = up ? 2 : 7;
    canvas.Fill(Moved(Rectangle({0, 0}, {11, 9}, 2), topLeft), colour);
    canvas.Fill(Moved(Polygon({{2, base}, {9, base}, {5.5f, tip}}), topLeft), kWhite);
}

/// In three pieces with a clear row between them, of which the game stretches the middle one.
void PaintThumb(Canvas& canvas) {
    canvas.Fill(Rectangle({56, 84}, {64, 106}, 3), kTeal);
    for (int x = 55; x < 65; ++x) canvas.At(x, 90) = canvas.At(x, 99) = {};
}

Canvas PaintChatParts() {
    constexpr float kUpRow = 73, kDownRow = 63;
    constexpr std::pair<float, Colour> kRestingHoveredHeld[] = {{55, kSlate}, {67, kTeal}, {79, kOrange}};
    Canvas canvas(128, 128);
    PaintBox(canvas, {48, 48}, 6, WithAlpha(kInk, 0.78f), kMist);
    for (const auto& [x, colour] : kRestingHoveredHeld) {
        PaintArrowButton(canvas, {x, kUpRow}, true, colour);
        PaintArrowButton(canvas, {x, kDownRow}, false, colour);
    }
    PaintThumb(canvas);
    return canvas;
}

Canvas PaintBalloonParts() {
    Canvas canvas(16, 32);
    PaintBox(canvas, {11, 20}, 3, kCream, kInk);
    return canvas;
}

}  // namespace

void AddChatParts(DataSet& data) {
    data["image/chat/chat_parts2.tga"] = PaintChatParts().Tga();
    data["image/window/baloon_parts.tga"] = PaintBalloonParts().Tga();
}

}  // namespace content
