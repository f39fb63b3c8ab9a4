#include "physics/surface/decomposition/cut.h"

namespace decomposition {

// Counts how often the polygon crosses a ray from the point. The ray goes through the middle of the side that spans
// the largest triangle with the point, so that one crossing at least is beyond doubt.
PointPlace PointInPolygon(std::span<const Point3> corners, const Point3& point, const Point3& normal,
                          double tolerance) {
    const std::size_t count = corners.size();
    const auto corner = [&](std::size_t i) { return corners[i % count] - point; };

    std::size_t first = 0;  // That side ends at this corner.
    double largest = tolerance;
    for (std::size_t i = 1; i <= count; ++i) {
        if (const double area = Length(Cross(corner(i - 1), corner(i))); area > largest) {
            largest = area;
            first = i;
        }
    }
    if (first == 0) return PointPlace::Undecided;

    const Point3 middle = corner(first - 1) + corner(first);
    const Point3 ray = middle / Length(middle);
    const Point3 across = Cross(normal, ray);
    const auto ahead = [&](std::size_t i) { return Dot(ray, corner(i)); };
    const auto beside = [&](std::size_t i) { return Dot(across, corner(i)); };
    const auto sideOf = [&](std::size_t i) { return std::abs(beside(i)) <= tolerance ? 0 : beside(i) > 0.0 ? 1 : -1; };

    int crossings = 1;
    int side = beside(first) > 0.0 ? 1 : -1;
    for (std::size_t i = first + 1, end = first + count; i < end; ++i) {
        // How far along the ray the polygon meets its line, and how far it leaves it again.
        double meets = ahead(i), leaves = meets;
        if (sideOf(i) == side) continue;
        if (sideOf(i) != 0) {
            meets = leaves = std::lerp(ahead(i - 1), ahead(i), beside(i - 1) / (beside(i - 1) - beside(i)));
        }
        for (; sideOf(i) == 0; ++i) {
            if (i + 1 == end) return PointPlace::Undecided;
            leaves = ahead(i);
        }
        if (std::min(std::abs(meets), std::abs(leaves)) <= tolerance || meets * leaves < 0.0)
            return PointPlace::OnBoundary;
        if (sideOf(i) != side && meets > 0.0) ++crossings;
        side = sideOf(i);
    }
    return crossings % 2 == 1 ? PointPlace::Inside : PointPlace::Outside;
}

}  // namespace decomposition
