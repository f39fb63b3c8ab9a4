// Two convex solids are collided face against face. With A the larger and B the smaller solid, and all in B's axes:
//
// 1. Each solid names the faces that the other's bounding sphere can reach.
// 2. For each pair of those, B's triangle is cut down to what lies beneath A's.
// 3. The pieces are grouped by the normal of A's face; the shallowest group is the shortest way out.
// 4. If that group is shallower still when measured from B's faces, it is measured from those.
// 5. The corners of the pieces are thinned to a few that lie far apart.

#include <algorithm>
#include <array>

#include "physics/engine/colliders/colliders.h"
#include "physics/engine/colliders/contact_candidates.h"
#include "physics/engine/colliders/polygon_clipping.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/support/phys_profiler.h"

namespace {

/// Faces whose normals have a cosine from 0 up to this stand at right angles; from this on they face the same way.
constexpr float kSameFacing = 0.0001f;
/// Normals with a cosine above this belong to one cluster.
constexpr float kSameCluster = 0.2f;

struct Solid {
    std::span<const ConvexFace> faces;
    const PhysTransform& transform;
    float radius;
};

/// The part of one triangle that lies beneath another. Depths are measured from the clipping face.
struct FaceIntersection {
    const ConvexFace* clipping;
    const ConvexFace* clipped;
    ClippedPolygon points;

    const Vec3& Normal() const { return clipping->plane.normal; }
    float MaxDepth() const { return std::ranges::max(points, {}, &PolygonPoint::depth).depth; }
};

using FaceList = ScratchArray<const ConvexFace*>;
using Intersections = ScratchArray<FaceIntersection>;

Solid SolidOf(const ZynGeomConvex& convex) {
    return {convex.Faces(), convex.Transform(), convex.BoundingRadius()};
}

/// The faces that look at the other solid's centre and lie within its radius; all of them if that centre is inside.
FaceList CandidateFaces(ScratchAlloc& scratch, const Solid& solid, const Solid& other) {
    FaceList candidates(scratch, static_cast<int>(solid.faces.size()));
    const Vec3 center = solid.transform.FromWorld(other.transform.position);
    const auto isWithinReach = [&](const PhysPlane& side) { return side.Distance(center) >= -other.radius; };

    bool centerOutside = false;
    for (const ConvexFace& face : solid.faces) {
        const float distance = face.plane.Distance(center);
        if (distance < 0.0f) continue;
        centerOutside = true;
        if (distance <= other.radius && std::ranges::all_of(face.sides, isWithinReach)) candidates.PushBack(&face);
    }
    if (!centerOutside) {
        for (const ConvexFace& face : solid.faces) candidates.PushBack(&face);
    }
    return candidates;
}

int CountBeneath(std::span<const PolygonPoint> points) {
    return static_cast<int>(
        std::ranges::count_if(points, [](const PolygonPoint& point) { return point.depth >= 0.0f; }));
}

std::array<PolygonPoint, 3> CornersMeasuredFrom(const ConvexFace& clipping, const ConvexFace& clipped) {
    const auto measured = [&](const Vec3& corner) { return PolygonPoint{corner, -clipping.plane.Distance(corner)}; };
    return {measured(clipped.corners[0]), measured(clipped.corners[1]), measured(clipped.corners[2])};
}

void IntersectFaces(const ConvexFace& faceA, const ConvexFace& faceB, Intersections& found) {
    const float cosine = Dot(faceA.plane.normal, faceB.plane.normal);
    if (cosine >= 0.0f && cosine < kSameFacing) return;
    // A face that looks the same way as A's and lies wholly beneath it is the far side of B.
    const auto isOfNoUse = [cosine](std::span<const PolygonPoint> points) {
        const int beneath = CountBeneath(points);
        return beneath == 0 || (cosine >= kSameFacing && beneath == std::ssize(points));
    };

    const std::array<PolygonPoint, 3> corners = CornersMeasuredFrom(faceA, faceB);
    if (isOfNoUse(corners)) return;
    if (faceA.Outcode(faceB.corners[0]) & faceA.Outcode(faceB.corners[1]) & faceA.Outcode(faceB.corners[2])) return;

    FaceIntersection piece{&faceA, &faceB};
    for (const PolygonPoint& corner : corners) piece.points.Add(corner);
    ClipPolygon(faceA, piece.points, ClipMode::Prism);
    if (isOfNoUse(piece.points)) return;
    if (CountBeneath(piece.points) < piece.points.Size()) ClipPolygon(faceA, piece.points, ClipMode::BeneathFace);

    piece.points.DropNegative();
    if (!piece.points.Empty()) found.PushBack(piece);
}

Intersections IntersectFacePairs(ScratchAlloc& scratch, const PhysTransform& aInB, const FaceList& facesA,
                                 const FaceList& facesB) {
    ScratchArray<ConvexFace> movedFaces(scratch, facesA.Size());
    for (const ConvexFace* face : LastToFirst(facesA)) {
        const auto& [a, b, c] = face->corners;
        movedFaces.PushBack({aInB.ToWorld(a), aInB.ToWorld(b), aInB.ToWorld(c)});
    }

    Intersections found(scratch, 16);
    for (const ConvexFace& faceA : movedFaces) {
        for (const ConvexFace* faceB : LastToFirst(facesB)) IntersectFaces(faceA, *faceB, found);
    }
    return found;
}

Intersections ShallowestCluster(ScratchAlloc& scratch, const Intersections& pieces) {
    struct Cluster {
        Vec3 normal;
        float maxDepth;

        bool Takes(const FaceIntersection& piece) const { return Dot(normal, piece.Normal()) > kSameCluster; }
    };
    ScratchArray<Cluster> clusters(scratch, pieces.Size());
    for (const FaceIntersection& piece : LastToFirst(pieces)) {
        Cluster* cluster = std::ranges::find_if(clusters, [&](const Cluster& known) { return known.Takes(piece); });
        if (cluster == clusters.end()) {
            clusters.PushBack({piece.Normal(), piece.MaxDepth()});
        } else {
            cluster->maxDepth = std::max(cluster->maxDepth, piece.MaxDepth());
        }
    }

    const Cluster& shallowest = *std::ranges::min_element(clusters, {}, &Cluster::maxDepth);
    Intersections taken(scratch, pieces.Size());
    for (const FaceIntersection& piece : LastToFirst(pieces)) {
        if (shallowest.Takes(piece)) taken.PushBack(piece);
    }
    return taken;
}

/// The same two triangles with their roles exchanged. It may have no points.
FaceIntersection RecomputeFaceIntersection(const FaceIntersection& piece) {
    FaceIntersection exchanged{piece.clipped, piece.clipping};
    for (const PolygonPoint& corner : CornersMeasuredFrom(*piece.clipped, *piece.clipping))
        exchanged.points.Add(corner);
    ClipPolygon(*piece.clipped, exchanged.points, ClipMode::BeneathAndPrism);
    exchanged.points.DropNegative();
    return exchanged;
}

Intersections RecomputeAll(ScratchAlloc& scratch, const Intersections& pieces) {
    Intersections recomputed(scratch, pieces.Size());
    for (const FaceIntersection& piece : pieces) {
        const FaceIntersection exchanged = RecomputeFaceIntersection(piece);
        if (!exchanged.points.Empty()) recomputed.PushBack(exchanged);
    }
    return recomputed;
}

float MaxDepth(const Intersections& pieces) {
    float depth = 0.0f;
    for (const FaceIntersection& piece : pieces) depth = std::max(depth, piece.MaxDepth());
    return depth;
}

int WriteContacts(ScratchAlloc& scratch, const Intersections& pieces, const PhysTransform& frame, bool reverseNormals,
                  std::span<ContactGeom> room) {
    ContactCandidates candidates(scratch);
    for (const FaceIntersection& piece : LastToFirst(pieces)) {
        for (const PolygonPoint& point : piece.points) candidates.Add({point.position, piece.Normal(), point.depth});
    }
    candidates.MergeNear();

    const int count = candidates.WriteSpread(room);
    for (ContactGeom& contact : room.first(count)) {
        contact.position = frame.ToWorld(contact.position);
        contact.normal = frame.rotation * (reverseNormals ? -contact.normal : contact.normal);
    }
    return count;
}

int CollideSolids(const Solid& solid1, const Solid& solid2, PhysProfiler* profiler, std::span<ContactGeom> room) {
    ScratchAlloc& scratch = *gCurrentScratch;
    ProfileScope phase(profiler, PhysTimer::ConvexBoundingTest);
    const float reach = solid1.radius + solid2.radius;
    if (!(LengthSquared(solid1.transform.position - solid2.transform.position) <= reach * reach)) return 0;
    const bool firstIsA = !(solid1.radius < solid2.radius);
    const Solid& a = firstIsA ? solid1 : solid2;
    const Solid& b = firstIsA ? solid2 : solid1;

    phase.Next(PhysTimer::ConvexCandidateFaces);
    const FaceList facesA = CandidateFaces(scratch, a, b);
    if (facesA.Empty()) return 0;
    const FaceList facesB = CandidateFaces(scratch, b, a);
    if (facesB.Empty()) return 0;

    phase.Next(PhysTimer::ConvexFacePairs);
    const PhysTransform aInB{Mat3MultiplyTransposed(b.transform.rotation, a.transform.rotation),
                             b.transform.FromWorld(a.transform.position)};
    const Intersections pieces = IntersectFacePairs(scratch, aInB, facesA, facesB);
    if (pieces.Empty()) return 0;

    phase.Next(PhysTimer::ConvexClusters);
    const Intersections beneathA = ShallowestCluster(scratch, pieces);
    const Intersections beneathB = RecomputeAll(scratch, beneathA);
    const bool useB = !beneathB.Empty() && MaxDepth(beneathB) < MaxDepth(beneathA);

    phase.Next(PhysTimer::ConvexOutput);
    const bool normalsLeaveFirst = firstIsA != useB;
    return WriteContacts(scratch, useB ? beneathB : beneathA, b.transform, normalsLeaveFirst, room);
}

}  // namespace

int CollideConvexConvex(const ZynGeomConvex& convex1, const ZynGeomConvex& convex2, std::span<ContactGeom> room) {
    return CollideSolids(SolidOf(convex1), SolidOf(convex2), convex1.Profiler(), room);
}

int CollideConvexBox(const ZynGeomConvex& convex, const ZynGeomBox& box, std::span<ContactGeom> room) {
    static constexpr Vec3 kCorners[8] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                         {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
    static constexpr int kTriangles[12][3] = {{7, 6, 5}, {7, 4, 0}, {5, 1, 0}, {2, 3, 0}, {7, 3, 2}, {5, 4, 7},
                                              {0, 3, 7}, {1, 5, 6}, {2, 6, 7}, {0, 4, 5}, {6, 2, 1}, {0, 1, 2}};

    const auto corner = [half = box.HalfSides()](int index) { return Times(kCorners[index], half); };
    ScratchArray<ConvexFace> faces(*gCurrentScratch, std::size(kTriangles));
    for (const auto& [a, b, c] : kTriangles) {
        const ConvexFace face(corner(a), corner(b), corner(c));
        if (face.HasArea()) faces.PushBack(face);
    }
    return CollideSolids(SolidOf(convex), {faces, box.Transform(), Length(box.HalfSides())}, convex.Profiler(), room);
}
