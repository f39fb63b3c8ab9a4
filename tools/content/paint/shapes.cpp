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

Shape Grown(Shape shape, float margin) {
    return {[margin, distance = std::move(shape.distance)](Point p) { return distance(p) - margin; },
            Shifted(shape.min, -margin), Shifted(shape.max, margin)};
}

Shape Moved(Shape shape, Point by) {
    return {[by, distance = std::move(shape.distance)](Point p) {
                return distance({p.x - by.x, p.y - by.y});
            },
            {shape.min.x + by.x, shape.min.y + by.y},
            {shape.max.x + by.x, shape.max.y + by.y}};
}

Shape Slanted(Shape shape, float slope, float baseline) {
    const auto lean = [slope, baseline](float y) { return slope * (baseline - y); };
    const auto [least, most] = std::minmax({lean(shape.min.y), lean(shape.max.y)});
    return {[lean, distance = std::move(shape.distance)](Point p) {
                return distance({p.x - lean(p.y), p.y});
            },
            {shape.min.x + least, shape.min.y},
            {shape.max.x + most, shape.max.y}};
}

Shape Union(std::vector<Shape> shapes) {
    Point min = shapes.at(0).min, max = shapes.at(0).max;
    for (const Shape& shape : shapes) {
        min = {std::min(min.x, shape.min.x), std::min(min.y, shape.min.y)};
        max = {std::max(max.x, shape.max.x), std::max(max.y, shape.max.y)};
    }
    auto distance = [shapes = std::move(shapes)](Point p) {
        float nearest = std::numeric_limits<float>::max();
        for (const Shape& shape : shapes) {
            const float gapAcross = std::max(shape.min.x - p.x, p.x - shape.max.x);
            if (gapAcross < nearest) nearest = std::min(nearest, shape.distance(p));
        }
        return nearest;
    };
    return {std::move(distance), min, max};
}

}  // namespace content
