#include "core/app/window_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/util/math.h"

// A shape is a function that gives the distance of a point from its outline, in pixels and negative inside. A pixel
// is covered by as much as its centre lies within half a pixel of the inside, which smooths the edges.

namespace {

class Canvas {
public:
    explicit Canvas(int side) : side_(side), pixels_(side * side) {}

    void Fill(const auto& shape, const Vec3& colour, float grow = 0.0f) {
        for (int y = 0; y < side_; ++y) {
            for (int x = 0; x < side_; ++x) {
                const Vec3 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f};
                const float cover = std::clamp(0.5f + grow - shape(centre), 0.0f, 1.0f);
                Vec4& pixel = pixels_[y * side_ + x];
                pixel = Vec4::From(colour, 1.0f) * cover + pixel * (1.0f - cover);
            }
        }
    }

    platform::Bitmap ToBitmap() const {
        const auto byte = [](float share) { return static_cast<std::uint32_t>(std::lround(share * 255.0f)); };
        platform::Bitmap bitmap{.size{side_, side_}};
        for (const Vec4& pixel : pixels_) {
            const Vec3 colour = pixel.w > 0.0f ? pixel.Xyz() / pixel.w : Vec3{};
            bitmap.pixels.push_back(byte(pixel.w) << 24 | byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z));
        }
        return bitmap;
    }

private:
    int side_;
    std::vector<Vec4> pixels_;  ///< Colour times alpha, and alpha.
};

auto Disc(Vec3 centre, float radius) {
    return [=](const Vec3& point) { return Length(point - centre) - radius; };
}

auto Box(Vec3 centre, Vec3 halfSize) {
    return [=](const Vec3& point) {
        const float x = std::abs(point.x - centre.x) - halfSize.x;
        const float y = std::abs(point.y - centre.y) - halfSize.y;
        return std::hypot(std::max(x, 0.0f), std::max(y, 0.0f)) + std::min(std::max(x, y), 0.0f);
    };
}

auto Polygon(std::array<Vec3, 4> corners) {
    return [=](const Vec3& point) {
        float nearest = INFINITY;
        bool inside = false;
        for (Vec3 from = corners.back(); const Vec3& to : corners) {
            const Vec3 edge = to - from;
            const Vec3 offset = point - from;
            const float along = std::clamp(Dot(offset, edge) / LengthSquared(edge), 0.0f, 1.0f);
            nearest = std::min(nearest, Length(offset - edge * along));
            if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) inside = !inside;
            from = to;
        }
        return inside ? -nearest : nearest;
    };
}

constexpr Vec3 kNight{0.07f, 0.10f, 0.20f};
constexpr Vec3 kStone{0.45f, 0.80f, 0.95f};
constexpr Vec3 kOrange{1.0f, 0.55f, 0.12f};
constexpr Vec3 kWhite{1.0f, 0.98f, 0.92f};

}  // namespace

platform::Bitmap DrawWindowIcon() {
    Canvas canvas(64);
    canvas.Fill(Box({32, 32, 0}, {20, 20, 0}), kNight, 11.0f);
    canvas.Fill(Box({40, 31, 0}, {9, 20, 0}), kStone, 1.0f);
    const auto ball = Disc({23, 41, 0}, 13.0f);
    canvas.Fill(ball, kNight, 2.5f);
    canvas.Fill(ball, kOrange);
    canvas.Fill(Disc({18.5f, 36.5f, 0}, 3.5f), kWhite);
    return canvas.ToBitmap();
}

platform::Bitmap DrawCursor() {
    Canvas canvas(32);
    const auto arrow = Polygon({{{3, 3, 0}, {19, 16, 0}, {10, 16.5f, 0}, {4.5f, 23.5f, 0}}});
    canvas.Fill(arrow, kNight, 1.5f);
    canvas.Fill(arrow, kWhite);
    return canvas.ToBitmap();
}
