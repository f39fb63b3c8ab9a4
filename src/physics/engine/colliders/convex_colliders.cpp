#include <algorithm>

#include "physics/engine/colliders/colliders.h"
#include "physics/engine/colliders/contact_candidates.h"

namespace {

/// Where a sphere meets the faces, edges and corners of a convex solid. All in the solid's axes.
class SphereFeatures {
public:
    SphereFeatures(ScratchAlloc& scratch, const Vec3& center, float radius)
        : center_(center), radius_(radius), faces_(scratch), edges_(scratch), corners_(scratch) {}

    void Test(const ConvexFace& face) {
        const float distance = face.plane.Distance(center_);
        if (!(radius_ - distance > 0.0f)) return;
        const Vec3 inwards = -face.plane.normal;
        if (face.Outcode(center_) == 0) return faces_.Add({center_ + inwards * distance, inwards, radius_ - distance});

        for (int k = 0; k < 3; ++k) {
            const float outside = -face.sides[k].Distance(center_);
            if (outside > 0.0f && outside <= radius_) TestEdge(face.corners[k], face.EdgeEnd(k));
        }
    }

    /// A face goes before an edge and an edge before a corner. From inside, the way out is the nearest face.
    int WriteBest(bool centerInside, std::span<ContactGeom> room) {
        if (!faces_.Empty()) {
            centerInside ? faces_.SortShallowestFirst() : faces_.SortDeepestFirst();
            return faces_.WriteFirst(room.first(1));
        }
        ContactCandidates& rim = edges_.Empty() ? corners_ : edges_;
        rim.MergeNear();
        rim.SortDeepestFirst();
        return rim.WriteFirst(room.first(1));
    }

private:
    void TestEdge(const Vec3& a, const Vec3& b) {
        const Vec3 edge = b - a;
        const float along = Dot(center_ - a, edge);
        if (along < 0.0f) {
            TestPoint(a, corners_);
        } else if (Dot(center_ - b, edge) > 0.0f) {
            TestPoint(b, corners_);
        } else {
            TestPoint(a + edge * (along / LengthSquared(edge)), edges_);
        }
    }

    void TestPoint(const Vec3& point, ContactCandidates& list) const {
        const float distance = Length(point - center_);
        if (distance > 0.0f && distance < radius_) list.Add({point, (point - center_) / distance, radius_ - distance});
    }

    Vec3 center_;
    float radius_;
    ContactCandidates faces_;
    ContactCandidates edges_;
    ContactCandidates corners_;
};

}  // namespace

int CollideConvexSphere(const ZynGeomConvex& convex, const ZynGeomSphere& sphere, std::span<ContactGeom> room) {
    const float reach = sphere.GetRadius() + convex.BoundingRadius();
    if (LengthSquared(convex.Position() - sphere.Position()) > reach * reach) return 0;

    const Vec3 center = convex.Transform().FromWorld(sphere.Position());
    const auto facesCenter = [&](const ConvexFace& face) { return face.plane.Distance(center) > 0.0f; };
    const bool centerInside = std::ranges::none_of(convex.Faces(), facesCenter);

    SphereFeatures features(*gCurrentScratch, center, sphere.GetRadius());
    for (const ConvexFace& face : convex.Faces()) {
        if (centerInside || facesCenter(face)) features.Test(face);
    }
    if (!features.WriteBest(centerInside, room)) return 0;

    room[0].position = convex.Transform().ToWorld(room[0].position);
    room[0].normal = convex.Rotation() * room[0].normal;
    return 1;
}

int CollideConvexPlane(const ZynGeomConvex& convex, const ZynGeomPlane& plane, std::span<ContactGeom> room) {
    if (convex.BoundingRadius() + plane.DepthOf(convex.Position()) <= 0.0f) return 0;

    ContactCandidates candidates(*gCurrentScratch);
    for (const Vec3& vertex : convex.Vertices()) {
        const Vec3 point = convex.Transform().ToWorld(vertex);
        const float depth = plane.DepthOf(point);
        if (depth > 0.0f) candidates.Add({point, plane.Normal(), depth});
    }
    return candidates.WriteSpread(room);
}
