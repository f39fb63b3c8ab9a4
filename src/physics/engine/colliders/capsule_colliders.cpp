#include <algorithm>

#include "physics/engine/colliders/closest_points.h"
#include "physics/engine/colliders/colliders.h"

// A capsule touches like the sphere about the nearest point of its segment.

namespace {

/// Below this squared sine, two capsules count as lying side by side.
constexpr float kParallel = 1e-5f;

CenteredSegment SegmentOf(const ZynGeomCapsule& capsule) {
    return {capsule.Position(), capsule.Axis(), capsule.HalfLength()};
}

/// The distance from a box is convex along a line, so halving finds where its slope changes sign.
Vec3 NearestToBox(const CenteredSegment& segment, const Vec3& halfSides) {
    constexpr int kHalvings = 24;
    float low = -segment.halfLength;
    float high = segment.halfLength;
    for (int i = 0; i < kHalvings; ++i) {
        const float middle = 0.5f * (low + high);
        const Vec3 point = segment.At(middle);
        const float slope = Dot(point - ClampToBox(point, halfSides), segment.direction);
        if (slope >= 0.0f) high = middle;
        if (slope <= 0.0f) low = middle;
    }
    return segment.At(low);
}

/// One contact at each end of the stretch that the two have in common.
int CollideSideBySide(const ZynGeomCapsule& capsule1, const ZynGeomCapsule& capsule2, std::span<ContactGeom> room) {
    const float middle2 = Dot(capsule2.Position() - capsule1.Position(), capsule1.Axis());
    const float low = std::max(-capsule1.HalfLength(), middle2 - capsule2.HalfLength());
    const float high = std::min(capsule1.HalfLength(), middle2 + capsule2.HalfLength());
    if (low > high) return 0;

    const auto collideAt = [&](float t, ContactGeom& contact) {
        const Vec3 point = SegmentOf(capsule1).At(t);
        return CollideSpheres(point, capsule1.Radius(), SegmentOf(capsule2).NearestTo(point), capsule2.Radius(),
                              contact);
    };
    if (room.size() < 2 || low == high) return collideAt(0.5f * (low + high), room[0]);
    const int count = collideAt(low, room[0]);
    return count + collideAt(high, room[count]);
}

}  // namespace

int CollideCapsuleSphere(const ZynGeomCapsule& capsule, const ZynGeomSphere& sphere, std::span<ContactGeom> room) {
    const Vec3 nearest = SegmentOf(capsule).NearestTo(sphere.Position());
    return CollideSpheres(nearest, capsule.Radius(), sphere.Position(), sphere.GetRadius(), room[0]);
}

int CollideCapsuleBox(const ZynGeomCapsule& capsule, const ZynGeomBox& box, std::span<ContactGeom> room) {
    const PhysTransform& frame = box.Transform();
    const CenteredSegment local{frame.FromWorld(capsule.Position()), InverseRotate(frame.rotation, capsule.Axis()),
                                capsule.HalfLength()};
    const Vec3 onSegment = NearestToBox(local, box.HalfSides());
    const Vec3 onBox = ClampToBox(onSegment, box.HalfSides());
    return CollideSpheres(frame.ToWorld(onSegment), capsule.Radius(), frame.ToWorld(onBox), 0.0f, room[0]);
}

int CollideCapsuleCapsule(const ZynGeomCapsule& capsule1, const ZynGeomCapsule& capsule2, std::span<ContactGeom> room) {
    const float cosine = Dot(capsule1.Axis(), capsule2.Axis());
    if (1.0f - cosine * cosine < kParallel) {
        if (const int count = CollideSideBySide(capsule1, capsule2, room)) return count;
    }
    const auto [point1, point2] = ClosestSegmentPoints(SegmentOf(capsule1), SegmentOf(capsule2));
    return CollideSpheres(point1, capsule1.Radius(), point2, capsule2.Radius(), room[0]);
}

int CollideCapsulePlane(const ZynGeomCapsule& capsule, const ZynGeomPlane& plane, std::span<ContactGeom> room) {
    const CenteredSegment segment = SegmentOf(capsule);
    const float lowerEnd = Dot(segment.direction, plane.Normal()) > 0.0f ? -segment.halfLength : segment.halfLength;
    if (!CollideSphereWithPlane(segment.At(lowerEnd), capsule.Radius(), plane, room[0])) return 0;
    if (room.size() < 2) return 1;
    return 1 + CollideSphereWithPlane(segment.At(-lowerEnd), capsule.Radius(), plane, room[1]);
}
