#include "content/interface/title_scene.h"

#include <cmath>

#include "content/interface/style.h"
#include "content/paint/noise.h"
#include "content/sky/sky.h"
#include "content/world/arena/textures.h"

namespace content {
namespace {

using namespace palette;

// The scene is in metres, y up, and is seen along +z from above the origin.
constexpr float kEyeHeight = 1.5f;
constexpr float kFocalLength = 620;
constexpr float kHorizon = 345;
constexpr Colour kShadow = WithAlpha(Rgb(0x4A4A66), 0.35f);

Point Project(const Vec3& p) {
    return {kScreenMiddle + kFocalLength * p.x / p.z, kHorizon - kFocalLength * (p.y - kEyeHeight) / p.z};
}

Shape Face(std::initializer_list<Vec3> corners) {
    std::vector<Point> points;
    for (const Vec3& corner : corners) points.push_back(Project(corner));
    return Polygon(std::move(points));
}

Colour Paving(float x, float z) {
    constexpr float kSlab = 1.6f;
    const float u = x / kSlab + 0.5f, v = z / kSlab, pixel = z / kFocalLength / kSlab;
    const float joint = std::max(SmoothStep(0.008f + pixel, 0, std::abs(u - std::round(u))),
                                 SmoothStep(0.008f + pixel * z / kEyeHeight, 0, std::abs(v - std::round(v))));
    const float tone = CellNoise(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
    return Mix(Shaded(kSand, 0.97f + 0.08f * tone), Rgb(0xB99A66), 0.7f * joint);
}

Colour Landscape(Point p) {
    const Vec3 ray{(p.x - kScreenMiddle) / kFocalLength, (kHorizon - p.y) / kFocalLength, 1};
    const Colour far = SkyColour(Normalized(ray));
    if (ray.y >= 0) return far;
    const float depth = kEyeHeight / -ray.y;
    return Mix(Paving(ray.x * depth, depth), far, SmoothStep(4, 45, depth));
}

void PaintMonolith(Canvas& canvas, const Canvas& texture, float x, float z) {
    constexpr float kHalfWidth = 0.68f, kHeight = 2.9f, kDepth = 0.6f;
    const float left = x - kHalfWidth, right = x + kHalfWidth, inner = x > 0 ? left : right;
    const auto hazy = [z](const Colour& colour) { return Mix(colour, kHaze, SmoothStep(2, 60, z)); };

    canvas.Fill(Face({{left, 0, z}, {right, 0, z}, {right + 1.5f, 0, z + 2}, {left + 1.2f, 0, z + 2}}), kShadow, 2);
    canvas.Fill(Face({{inner, 0, z}, {inner, 0, z + kDepth}, {inner, kHeight, z + kDepth}, {inner, kHeight, z}}),
                hazy(x > 0 ? Mix(kSlate, kMist, 0.5f) : kDeepSlate));

    const Shape front = Rectangle(Project({left, kHeight, z}), Project({right, 0, z}));
    const auto texel = [](float place, float from, float to, int size) {
        return std::clamp(static_cast<int>((place - from) / (to - from) * static_cast<float>(size)), 0, size - 1);
    };
    canvas.Fill(front, [&](Point p) {
        constexpr Point kSamples[] = {{-0.125f, -0.375f}, {0.375f, -0.125f}, {0.125f, 0.375f}, {-0.375f, 0.125f}};
        Colour sum{};
        for (const Point offset : kSamples) {
            sum = sum + texture.At(texel(p.x + offset.x, front.min.x, front.max.x, texture.Width()),
                                   texel(p.y + offset.y, front.min.y, front.max.y, texture.Height()));
        }
        return hazy(sum * (1.0f / std::size(kSamples)));
    });
}

void PaintLimb(Canvas& canvas, Point from, Point to, float width, const Colour& colour) {
    const Shape limb = Line(from, to, width);
    PaintEdged(canvas, limb, Shaded(colour, 0.8f), 3);
    canvas.Fill(Moved(Grown(limb, -width / 9), {-width / 14, -width / 14}), colour);
}

/// In mid stride, just after a throw. Painted from the far arm to the near one.
void PaintPlayer(Canvas& canvas) {
    struct Limb {
        Point from, to;
        float width;
        Colour colour;
    };
    constexpr Limb kLimbs[] = {
        // The far arm and leg.
        {{128, 352}, {88, 372}, 20, kMist},
        {{88, 372}, {72, 408}, 23, kMist},
        {{70, 416}, {70, 416}, 27, kTeal},
        {{122, 428}, {104, 482}, 30, kMist},
        {{104, 482}, {62, 516}, 27, kTeal},
        {{54, 518}, {68, 544}, 22, kOrange},
        // The near leg.
        {{132, 428}, {176, 470}, 32, kWhite},
        {{176, 476}, {178, 528}, 29, kTeal},
        {{182, 470}, {182, 470}, 21, kOrange},
        {{174, 542}, {204, 543}, 23, kOrange},
        // The body and the head.
        {{128, 420}, {134, 396}, 42, kDeepSlate},
        {{112, 376}, {117, 352}, 28, kTeal},
        {{138, 380}, {144, 358}, 60, kWhite},
        {{136, 278}, {158, 268}, 20, kTeal},
        {{154, 298}, {160, 296}, 62, kWhite},
        {{170, 298}, {181, 295}, 25, kDeepSlate},
        {{181, 293}, {182, 297}, 10, kLightTeal},
        {{143, 301}, {143, 301}, 19, kTeal},
        // The near arm.
        {{156, 353}, {194, 346}, 20, kWhite},
        {{147, 355}, {147, 355}, 33, kTeal},
        {{196, 345}, {226, 324}, 23, kWhite},
        {{234, 318}, {234, 318}, 28, kTeal},
    };
    canvas.Fill(Line({70, 551}, {225, 549}, 20), kShadow, 10);
    for (const Limb& limb : kLimbs) PaintLimb(canvas, limb.from, limb.to, limb.width, limb.colour);
}

void PaintThrow(Canvas& canvas) {
    constexpr Point kBall{500, 272};
    const Canvas::Paint fading = [](Point p) { return WithAlpha(kAmber, 0.9f * SmoothStep(220, 500, p.x)); };
    canvas.Fill(Polygon({{256, 308}, {370, 266}, {kBall.x, kBall.y - 27}, {kBall.x, kBall.y + 27}, {372, 294}}), fading,
                3);
    PaintBall(canvas, kBall, 28);
}

}  // namespace

void PaintBall(Canvas& canvas, Point centre, float radius) {
    const Shape ball = Circle(centre, radius);
    canvas.Fill(Grown(ball, radius / 10), kInk).Fill(ball, [=](Point p) {
        const float x = (p.x - centre.x) / radius, y = (p.y - centre.y) / radius;
        const float stripe = SmoothStep(0.2f, 0.15f, std::abs(y + 0.45f * x + 0.35f * (x * x - 0.6f)));
        const float fromLight = std::hypot(x + 0.35f, y + 0.45f);
        const Colour skin = Mix(Mix(kAmber, kOrange, SmoothStep(0, 0.8f, fromLight)), kCream, stripe);
        return Shaded(skin, 1 - 0.25f * SmoothStep(0.9f, 1.5f, fromLight));
    });
}

Canvas PaintTitleScene() {
    Canvas canvas = ScreenCanvas(Landscape);
    const Canvas front = PaintWorldTextures().at(texture::kMonolith);
    for (const auto& [x, z] : {std::pair{-12.5f, 21.0f}, {5.7f, 21.0f}, {4.7f, 13.0f}, {4.3f, 8.2f}})
        PaintMonolith(canvas, front, x, z);
    PaintThrow(canvas);
    PaintPlayer(canvas);
    return canvas;
}

}  // namespace content
