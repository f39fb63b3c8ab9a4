#include "physics/engine/colliders/polygon_clipping.h"

#include <algorithm>
#include <utility>

namespace {

PolygonPoint Crossing(const PolygonPoint& from, const PolygonPoint& to, const PhysPlane& plane) {
    const Vec3 edge = to.position - from.position;
    const std::optional<float> t = RayPlaneIntersection(from.position, edge, plane);
    if (!t) return to;
    // For an edge that lies almost in the plane, rounding could put the crossing far beyond its ends.
    const float share = std::clamp(*t, 0.0f, 1.0f);
    return {from.position + edge * share, from.depth + (to.depth - from.depth) * share};
}

}  // namespace

std::optional<float> RayPlaneIntersection(const Vec3& origin, const Vec3& direction, const PhysPlane& plane) {
    const float approach = Dot(plane.normal, direction);
    if (approach == 0.0f) return std::nullopt;
    return -plane.Distance(origin) / approach;
}

void ClippedPolygon::Clip(const PhysPlane& plane) {
    std::array<bool, kCapacity> stays;
    bool allStay = true;
    for (int i = 0; i < size_; ++i) allStay &= stays[i] = plane.Distance(points_[i].position) >= 0.0f;
    if (allStay) return;

    std::array<PolygonPoint, kCapacity> whole;
    const int count = std::exchange(size_, 0);
    std::copy_n(points_.begin(), count, whole.begin());
    int previous = count - 1;
    for (int current = 0; current < count; previous = current++) {
        if (stays[current] != stays[previous]) Add(Crossing(whole[previous], whole[current], plane));
        if (stays[current]) Add(whole[current]);
    }
}

void ClippedPolygon::DropNegative() {
    const auto isAbove = [](const PolygonPoint& point) { return !(point.depth >= 0.0f); };
    size_ = static_cast<int>(std::remove_if(begin(), end(), isAbove) - begin());
}

void ClipPolygon(const ConvexFace& face, ClippedPolygon& polygon, ClipMode mode) {
    if (mode != ClipMode::Prism) polygon.Clip(face.plane.Reversed());
    if (mode == ClipMode::BeneathFace) return;
    for (const PhysPlane& side : face.sides) polygon.Clip(side);
}
