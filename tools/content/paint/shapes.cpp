#include "content/paint/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {
namespace {

float Hypot(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float DistanceToSegment(Point p, Point from, Point to) {
    const Point along{to.x - from.x, to.y - from.y};
    const Point offset{p.x - from.x, p.y - from.y};
    const float squaredLength = along.x * along.x + along.y * along.y;
    const float t =
        squaredLength > 0 ? std::clamp((offset.x * along.x + offset.y * along.y) / squaredLength, 0.0f, 1.0f) : 0;
    return Hypot(offset.x - along.x * t, offset.y - along.y * t);
}

Point Shifted(Point p, float by) {
    return {p.x + by, p.y + by};
}

}  // namespace

Shape Circle(Point centre, float radius) {
    return Line(centre, centre, 2 * radius);
}

Shape Rectangle(Point topLeft, Point bottomRight, float cornerRadius) {
    const auto distance = [=](Point p) {
        const float x = std::max(topLeft.x - p.x, p.x - bottomRight.x) + cornerRadius;
        const float y = std::max(topLeft.y - p.y, p.y - bottomRight.y) + cornerRadius;
        return Hypot(std::max(x, 0.0f), std::max(y, 0.0f)) + std::min(std::max(x, y), 0.0f) - cornerRadius;
    };
    return {distance, topLeft, bottomRight};
}

Shape Line(Point from, Point to, float width) {
    return {[=](Point p) { return DistanceToSegment(p, from, to) - width / 2; },
            Shifted({std::min(from.x, to.x), std::min(from.y, to.y)}, -width / 2),
            Shifted({std::max(from.x, to.x), std::max(from.y, to.y)}, width / 2)};
}

Shape Polygon(std::vector<Point> corners) {
    const auto [left, right] = std::ranges::minmax(corners, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &Point::y);
    auto distance = [corners = std::move(corners)](Point p) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        Point a = corners.back();
        for (const Point b : corners) {
            nearest = std::min(nearest, DistanceToSegment(p, a, b));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
            a = b;
        }
        return inside ? -nearest : nearest;
    };
    return {std::move(distance), {left.x, top.y}, {right.x, bottom.y}};
}

Shape Outline(Shape shape, float width) {
    return {[width, distance = std::move(shape.distance)](Point p) { return std::abs(distance(p)) - width / 2; },
            Shifted(shape.min, -width / 2), Shifted(shape.max, width / 2)};
}

}  // namespace content
