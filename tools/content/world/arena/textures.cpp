#include "content/world/arena/textures.h"

#include "content/paint/noise.h"
#include "content/world/modelling/sculptor.h"
#include "core/util/det_math.h"
#include "core/util/geometry.h"

namespace content {
namespace {

using namespace palette;

constexpr int kEdge = 256;

/// `colour`, a little uneven, in a way that repeats every `kEdge` pixels.
Canvas::Paint Weathered(const Colour& colour, float unevenness) {
    return
        [=](Point p) { return Shaded(colour, 1 + unevenness * (TilingNoise(p.x / kEdge, p.y / kEdge, 4, 5) - 0.5f)); };
}

/// Two by two flagstones.
Canvas PaintFloor() {
    constexpr float kStone = kEdge / 2;
    Canvas floor(kEdge, kEdge, Shaded(kSand, 0.86f));
    for (const Point corner : {Point{0, 0}, {kStone, 0}, {0, kStone}, {kStone, kStone}}) {
        floor.Fill(Rectangle({corner.x + 1, corner.y + 1}, {corner.x + kStone - 1, corner.y + kStone - 1}, 5),
                   Weathered(Shaded(kSand, corner.x == corner.y ? 1.04f : 0.99f), 0.09f), 2);
    }
    return floor;
}

/// One padded panel, with a band along the top and hazard stripes along the foot.
Canvas PaintWall() {
    Canvas wall(kEdge, kEdge, Weathered(kWhite, 0.05f));
    wall.Fill(Rectangle({8, 62}, {248, 208}, 12), Weathered(Shaded(kSlate, 1.35f), 0.1f));
    for (const float x : {78.0f, 118.0f, 158.0f})
        wall.Fill(Polygon({{x, 100}, {x + 16, 100}, {x + 34, 135}, {x + 16, 170}, {x, 170}, {x + 18, 135}}),
                  WithAlpha(kWhite, 0.8f));
    wall.Fill(Rectangle({-4, 18}, {260, 46}), kTeal).Fill(Rectangle({-4, 222}, {260, 260}), kOrange);
    for (float x = -32; x < kEdge; x += 64)
        wall.Fill(Polygon({{x + 24, 222}, {x + 52, 222}, {x + 24, 260}, {x - 4, 260}}), kWhite);
    return wall;
}

/// Longitude across and latitude down: orange, with white caps and a wavy band that shows it spin.
Canvas PaintBall() {
    return {kEdge, kEdge / 2, [](Point p) {
                const float wave = 14 * det::Sin(4 * kPi * p.x / kEdge);
                const float offBand = std::abs(p.y - 64 - wave), offEquator = std::abs(p.y - 64);
                const Colour skin = Mix(kOrange, kWhite, SmoothStep(49, 51, offEquator));
                return Mix(Mix(kDeepSlate, kWhite, SmoothStep(2, 3.5f, offBand)), skin, SmoothStep(10, 11.5f, offBand));
            }};
}

Canvas PaintCrate() {
    Canvas crate(128, 128, Weathered(kWhite, 0.08f));
    crate.Fill(Rectangle({14, 14}, {114, 114}, 8), Weathered(kTeal, 0.15f));
    crate.Fill(Outline(Circle({64, 64}, 26), 9), kWhite).Fill(Circle({64, 64}, 10), kOrange);
    return crate;
}

/// The monster's scowl on a target.
Canvas PaintTotem() {
    const Colour amber = Rgb(0xFFD92E), ivory = Rgb(0xF4E9CF);
    Canvas totem(kEdge, kEdge, Weathered(kDeepSlate, 0.2f));
    totem.Fill(Rectangle({10, 10}, {246, 246}, 20), Weathered(Shaded(kDarkRed, 1.25f), 0.25f));
    totem.Fill(Outline(Circle({128, 128}, 102), 12), kOrange).Fill(Rectangle({72, 150}, {184, 190}, 14), kDeepSlate);
    for (const float side : {-1.0f, 1.0f}) {
        const auto at = [side](float x, float y) { return Point{128 + side * x, y}; };
        totem.Fill(Polygon({at(14, 112), at(68, 84), at(62, 120), at(36, 126)}), amber);
        totem.Fill(Line(at(10, 106), at(72, 76), 13), kDeepSlate);
        totem.Fill(Polygon({at(22, 190), at(38, 138), at(50, 188)}), ivory);
    }
    return totem;
}

/// Dark stone with a glowing inlay. The picture is stretched to about twice its height.
Canvas PaintMonolith() {
    Canvas stone(kEdge, kEdge, Weathered(Shaded(kSlate, 1.1f), 0.3f));
    stone.Fill(Rectangle({20, 11}, {236, 245}, 4), Weathered(Mix(kDeepSlate, kSlate, 0.4f), 0.45f));
    const Shape inlays[] = {Outline(Polygon({{128, 44}, {196, 82}, {128, 120}, {60, 82}}), 6),
                            Polygon({{128, 68}, {154, 82}, {128, 96}, {102, 82}}),
                            Line({128, 122}, {128, 224}, 10),
                            Line({84, 156}, {172, 156}, 5),
                            Line({98, 178}, {158, 178}, 5),
                            Line({110, 200}, {146, 200}, 5)};
    for (const Shape& inlay : inlays) stone.Fill(inlay, WithAlpha(kOrange, 0.8f), 22);
    for (const Shape& inlay : inlays) stone.Fill(inlay, Rgb(0xFFC873));
    return stone;
}

/// White, as dense as `density` says for a place from -1 to 1 on both axes and its distance from the middle.
Canvas PaintParticle(const std::function<float(Point, float radius)>& density) {
    constexpr int kHalf = 32;
    return {2 * kHalf, 2 * kHalf, [&](Point pixel) {
                const Point p{pixel.x / kHalf - 1, pixel.y / kHalf - 1};
                const float radius = std::sqrt(p.x * p.x + p.y * p.y);
                return Colour{1, 1, 1, density(p, radius) * SmoothStep(0.97f, 0.85f, radius)};
            }};
}

float Glow(Point, float radius) {
    return SmoothStep(1, 0, radius) * SmoothStep(1.3f, 0, radius);
}

float Star(Point p, float) {
    return SmoothStep(1.1f, 0.55f, std::sqrt(std::abs(p.x)) + std::sqrt(std::abs(p.y)));
}

float Ring(Point, float radius) {
    return SmoothStep(0.55f, 0.85f, radius);
}

float Puff(Point p, float radius) {
    return SmoothStep(1, 0.3f, radius + 0.5f * (TilingNoise(p.x / 2, p.y / 2, 4, 2) - 0.4f));
}

}  // namespace

std::map<std::string, Canvas> PaintWorldTextures() {
    return {{kSwatchTexture, PaintSwatches()},     {texture::kFloor, PaintFloor()},
            {texture::kWall, PaintWall()},         {texture::kBall, PaintBall()},
            {texture::kCrate, PaintCrate()},       {texture::kTotem, PaintTotem()},
            {texture::kMonolith, PaintMonolith()}, {texture::kGlow, PaintParticle(Glow)},
            {texture::kStar, PaintParticle(Star)}, {texture::kRing, PaintParticle(Ring)},
            {texture::kPuff, PaintParticle(Puff)}};
}

}  // namespace content
