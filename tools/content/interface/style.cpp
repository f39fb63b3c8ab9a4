#include "content/interface/style.h"

namespace content {

using namespace palette;

Canvas ScreenCanvas(const Canvas::Paint& background) {
    return Canvas(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), background);
}

Canvas::Paint Downward(const Shape& shape, const Colour& top, const Colour& bottom) {
    return [top, bottom, from = shape.min.y, to = shape.max.y](Point p) {
        return Mix(top, bottom, SmoothStep(from, to, p.y));
    };
}

Shape Leaning(const Shape& shape) {
    return Slanted(shape, 0.2f, (shape.min.y + shape.max.y) / 2);
}

Shape Plate(Point centre, float width, float height) {
    return Leaning(Rectangle({centre.x - width / 2, centre.y - height / 2},
                             {centre.x + width / 2, centre.y + height / 2}, std::min(height / 5, 8.0f)));
}

void PaintEdged(Canvas& canvas, const Shape& shape, const Colour& colour, float edge) {
    canvas.Fill(Grown(shape, edge), kInk).Fill(shape, colour);
}

void PaintRaised(Canvas& canvas, const Shape& letters, const Colour& top, const Colour& bottom, float edge) {
    const Shape block = Grown(letters, edge);
    canvas.Fill(Moved(block, {edge / 2, 2 * edge}), WithAlpha(kInk, 0.3f), 3 * edge);
    for (const float depth : {1.0f, 0.5f, 0.0f}) canvas.Fill(Moved(block, {depth * edge / 3, depth * edge}), kInk);
    canvas.Fill(letters, Downward(letters, top, bottom), 1.3f);
}

void PaintTag(Canvas& canvas, std::string_view headline, Point centre, float height, const Colour& colour) {
    const Shape letters = Headline(headline, centre, 0.55f * height);
    PaintEdged(canvas, Plate(centre, letters.max.x - letters.min.x + 0.8f * height, height), colour);
    canvas.Fill(Leaning(letters), kInk, 1.3f);
}

void PaintLogo(Canvas& canvas, Point centre, float height) {
    const Point joint{centre.x - 0.4f * height, centre.y};
    const float halfGap = 0.04f * height, edge = height / 14;
    const Shape zyn = Leaning(Headline("ZYN", {joint.x - halfGap, joint.y}, height, Align::Right));
    const Shape play = Leaning(Headline("PLAY", {joint.x + halfGap, joint.y}, height, Align::Left));
    PaintRaised(canvas, Union({zyn, play}), kWhite, kLightTeal, edge);
    canvas.Fill(zyn, Downward(zyn, kAmber, kOrange), 1.3f);
}

float PaintKeys(Canvas& canvas, const std::vector<std::string_view>& keys, Point left, float size) {
    float x = left.x;
    for (const std::string_view key : keys) {
        const Shape cap = Rectangle({x, left.y - size / 2}, {x + size, left.y + size / 2 - 2}, 4);
        canvas.Fill(Moved(cap, {0, 2}), Shaded(kSand, 0.7f)).Fill(cap, kCream);
        canvas.Fill(Text(key, {x + size / 2, left.y - 1}, size - 6), kInk);
        x += size + 3;
    }
    return x;
}

}  // namespace content
