#include <algorithm>
#include <cmath>
#include <optional>

#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "physics/engine/colliders/closest_points.h"
#include "physics/engine/colliders/colliders.h"
#include "physics/engine/colliders/contact_candidates.h"
#include "physics/engine/colliders/polygon_clipping.h"

namespace {

/// An edge pair must be this much shallower than a face to be preferred: it gives one contact where a face gives many.
constexpr float kEdgePenalty = 1.05f;
constexpr int kNoAxis = -1;

/// The direction in which two boxes overlap least.
struct LeastOverlap {
    Vec3 normal{};  ///< From the second box towards the first.
    float depth = kPhysInfinity;
    /// The axes of the two boxes that it was made from: one for a face, both for a pair of edges.
    int axis1 = kNoAxis;
    int axis2 = kNoAxis;
};

/// Two convex solids lie apart exactly if one of their face normals, or a direction across an edge of each, parts them.
std::optional<LeastOverlap> FindLeastOverlap(const ZynGeomBox& box1, const ZynGeomBox& box2) {
    LeastOverlap least;
    const auto overlapsAlong = [&](const Vec3& direction, float penalty, int axis1, int axis2) {
        const float distance = Dot(box1.Position() - box2.Position(), direction);
        const float depth = box1.ReachAlong(direction) + box2.ReachAlong(direction) - std::abs(distance);
        if (depth * penalty < least.depth) least = {distance < 0.0f ? -direction : direction, depth, axis1, axis2};
        return depth >= 0.0f;
    };

    for (int i = 0; i < 3; ++i) {
        if (!overlapsAlong(box1.Rotation().Column(i), 1.0f, i, kNoAxis)) return std::nullopt;
    }
    for (int j = 0; j < 3; ++j) {
        if (!overlapsAlong(box2.Rotation().Column(j), 1.0f, kNoAxis, j)) return std::nullopt;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vec3 across = Cross(box1.Rotation().Column(i), box2.Rotation().Column(j));
            if (Vec3NormalizeChecked(across) && !overlapsAlong(across, kEdgePenalty, i, j)) return std::nullopt;
        }
    }
    return least;
}

/// From the box's centre to the middle of that one of the two faces on `axis` which looks along `direction`.
Vec3 HalfAxisTowards(const ZynGeomBox& box, int axis, const Vec3& direction) {
    const Vec3 half = box.Rotation().Column(axis) * box.HalfSides()[axis];
    return Dot(half, direction) < 0.0f ? -half : half;
}

/// Of the four edges parallel to `axis`, the one that lies farthest along `direction`.
CenteredSegment OutermostEdge(const ZynGeomBox& box, int axis, const Vec3& direction) {
    const Vec3 center = box.Position() + HalfAxisTowards(box, (axis + 1) % 3, direction) +
                        HalfAxisTowards(box, (axis + 2) % 3, direction);
    return {center, box.Rotation().Column(axis), box.HalfSides()[axis]};
}

/// The face of the box that looks most along `direction`.
ClippedPolygon FaceTowards(const ZynGeomBox& box, const Vec3& direction) {
    const Vec3 local = InverseRotate(box.Rotation(), direction);
    const int axis = std::max({0, 1, 2}, [&](int a, int b) { return std::abs(local[a]) < std::abs(local[b]); });
    const Vec3 center = box.Position() + HalfAxisTowards(box, axis, direction);
    const Vec3 u = HalfAxisTowards(box, (axis + 1) % 3, direction);
    const Vec3 v = HalfAxisTowards(box, (axis + 2) % 3, direction);

    ClippedPolygon face;
    for (const Vec3& corner : {u + v, u - v, -u - v, v - u}) face.Add({center + corner});
    return face;
}

/// The corners of what the other box's nearest face has beneath one face of `reference`, with their depths.
ClippedPolygon PointsBeneathFace(const ZynGeomBox& reference, int axis, const Vec3& outwards, const ZynGeomBox& other) {
    ClippedPolygon incident = FaceTowards(other, -outwards);
    for (const int side : {(axis + 1) % 3, (axis + 2) % 3}) {
        for (const Vec3& inwards : {reference.Rotation().Column(side), -reference.Rotation().Column(side)}) {
            incident.Clip(PhysPlane::Through(reference.Position() - inwards * reference.HalfSides()[side], inwards));
        }
    }

    const auto face = PhysPlane::Through(reference.Position() + outwards * reference.HalfSides()[axis], outwards);
    for (PolygonPoint& point : incident) point.depth = -face.Distance(point.position);
    incident.DropNegative();
    return incident;
}

/// Puts the deepest point first, and behind it `wanted` - 1 more at angles about the centroid as even as can be.
void SpreadByAngle(std::span<PolygonPoint> points, const Vec3& normal, int wanted) {
    Vec3 centroid{};
    for (const PolygonPoint& point : points) centroid += point.position / static_cast<float>(points.size());
    const PlaneBasis basis = PlaneSpace(normal);
    const auto angleOf = [&](const PolygonPoint& point) {
        return det::Atan2(Dot(point.position - centroid, basis.q), Dot(point.position - centroid, basis.p));
    };

    std::iter_swap(points.begin(), std::ranges::max_element(points, {}, &PolygonPoint::depth));
    for (int i = 1; i < wanted; ++i) {
        float ideal = angleOf(points[0]) + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(wanted);
        if (ideal > kPi) ideal -= 2.0f * kPi;
        const auto offIdeal = [&](const PolygonPoint& point) {
            const float off = std::abs(angleOf(point) - ideal);
            return std::min(off, 2.0f * kPi - off);
        };
        std::iter_swap(points.begin() + i, std::ranges::min_element(points.subspan(i), {}, offIdeal));
    }
}

}  // namespace

int CollideBoxBox(const ZynGeomBox& box1, const ZynGeomBox& box2, std::span<ContactGeom> room) {
    const std::optional<LeastOverlap> overlap = FindLeastOverlap(box1, box2);
    if (!overlap || overlap->depth == kPhysInfinity) return 0;
    const auto& [normal, depth, axis1, axis2] = *overlap;

    if (axis1 != kNoAxis && axis2 != kNoAxis) {
        const auto [point1, point2] =
            ClosestLinePoints(OutermostEdge(box1, axis1, -normal), OutermostEdge(box2, axis2, normal));
        room[0] = {(point1 + point2) * 0.5f, normal, depth};
        return 1;
    }

    ClippedPolygon points =
        axis1 != kNoAxis ? PointsBeneathFace(box1, axis1, -normal, box2) : PointsBeneathFace(box2, axis2, normal, box1);
    const int count = std::min(points.Size(), static_cast<int>(room.size()));
    if (count < points.Size()) SpreadByAngle(points, normal, count);
    for (int i = 0; i < count; ++i) room[i] = {points[i].position, normal, points[i].depth};
    return count;
}

int CollideBoxPlane(const ZynGeomBox& box, const ZynGeomPlane& plane, std::span<ContactGeom> room) {
    constexpr std::size_t kMaxCorners = 4;
    ContactCandidates corners(*gCurrentScratch);
    for (int i = 0; i < 8; ++i) {
        const Vec3 signs{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        const Vec3 corner = box.Transform().ToWorld(Times(signs, box.HalfSides()));
        corners.Add({corner, plane.Normal(), plane.DepthOf(corner)});
    }
    corners.DropNegative();
    corners.SortDeepestFirst();
    return corners.WriteFirst(room.first(std::min(room.size(), kMaxCorners)));
}
