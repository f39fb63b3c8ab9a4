#include "physics/surface/decomposition/cut.h"
#include "physics/surface/surface_log.h"

namespace decomposition {
namespace {

constexpr auto kTrace = PhysLogLevel::DebugTrace;

/// The wedge of solid at a reflex edge, between the face in which the edge rises (left) and its neighbour (right).
struct Wedge {
    Wedge(const Polyhedra& mesh, int row)
        : edge(mesh.RisingSide(row)),
          left(mesh.SignedFace(edge)),
          right(mesh.SignedFace(mesh.Twin(edge))),
          angle(mesh.Angle(edge)),
          along(mesh.Vector(edge) / Length(mesh.Vector(edge))),
          rightNormal(mesh.OutwardNormal(right)),
          intoLeft(Cross(mesh.OutwardNormal(left), along)),
          intoRight(Cross(along, rightNormal)) {}

    HalfEdge edge;
    int left;
    int right;
    double angle;
    Point3 along;
    Point3 rightNormal;
    Point3 intoLeft;
    Point3 intoRight;
};

/// Up to five angles from the right face at which to try a cut, those that tend to leave the fewest pieces first.
class CandidateAngles {
public:
    CandidateAngles(const Polyhedra& mesh, const Wedge& wedge, const Limits& limits)
        : mesh_(mesh),
          wedge_(wedge),
          tolerance_(limits.tolerance),
          lowest_(std::max(limits.minCutAngle, wedge.angle - kHalfTurn)),
          highest_(std::min(wedge.angle - limits.minCutAngle, kHalfTurn)) {
        const bool facesCanBeContinued = limits.minCutAngle <= wedge.angle - kHalfTurn;
        if (facesCanBeContinued) angles_ = {wedge.angle - kHalfTurn, kHalfTurn};

        const HalfEdge asStored{wedge.edge.row, 1};
        OfferEdgesAt(mesh.From(asStored));
        OfferEdgesAt(mesh.To(asStored));
        if (!Full() && IsNew(wedge.angle / 2)) angles_.push_back(wedge.angle / 2);
        OfferFractions();
    }

    const std::vector<double>& Angles() const { return angles_; }

private:
    static constexpr std::size_t kMost = 5;

    bool Full() const { return angles_.size() == kMost; }
    bool InBounds(double angle) const { return angle >= lowest_ && angle <= highest_; }
    bool IsNew(double angle) const {
        return std::ranges::none_of(angles_, [&](double taken) { return std::abs(angle - taken) <= tolerance_; });
    }

    /// The planes through the other edges at one end of the reflex edge, except those of the wedge's own faces.
    void OfferEdgesAt(int pivot) {
        const bool endsAtPivot = mesh_.To(wedge_.edge) == pivot;
        const auto inNextFace = [&](HalfEdge e) { return mesh_.Twin(endsAtPivot ? mesh_.Next(e) : mesh_.Previous(e)); };

        HalfEdge edge = inNextFace(wedge_.edge);
        if (mesh_.SignedFace(edge) == wedge_.right) return;
        for (edge = inNextFace(edge); mesh_.SignedFace(edge) != wedge_.right && !Full(); edge = inNextFace(edge)) {
            const auto angle = AngleThrough(mesh_.Vector(edge) * (endsAtPivot ? -1.0 : 1.0));
            if (angle && InBounds(*angle) && IsNew(*angle)) angles_.push_back(*angle);
        }
    }

    /// Of the plane through the reflex edge that holds the direction; nothing if that is no plane between the faces.
    std::optional<double> AngleThrough(const Point3& direction) const {
        const Point3 normal = Cross(direction, wedge_.along);
        if (Length(normal) <= tolerance_ * direction.MainSize()) return std::nullopt;

        const Point3 inPlane = Cross(wedge_.along, normal / Length(normal));
        const Point3 toRight = Cross(inPlane, wedge_.intoRight);
        const Point3 toLeft = Cross(inPlane, wedge_.intoLeft);
        const int k = wedge_.along.MainAxis();
        if (Length(toRight) <= tolerance_ || Length(toLeft) <= tolerance_ || toRight[k] * toLeft[k] < 0.0) {
            return std::nullopt;
        }
        const double cosine = Dot(inPlane, wedge_.intoRight);
        return SnappedAcos(toRight[k] * wedge_.along[k] < 0.0 ? -cosine : cosine, tolerance_);
    }

    void OfferFractions() {
        constexpr double kWidestForTwo = 4.178318345546723;   // 1.33 pi
        constexpr double kWidestForOne = 4.3982298374176025;  // 1.4 pi
        constexpr double kNearlyFlat = 0.1;
        const auto offer = [this](double share) {
            if (InBounds(share * wedge_.angle)) angles_.push_back(share * wedge_.angle);
        };
        if (angles_.size() + 2 <= kMost && wedge_.angle <= kWidestForTwo) {
            const double share = kHalfTurn - 0.75 * wedge_.angle <= kNearlyFlat ? 0.375 : 0.25;
            offer(share);
            offer(1.0 - share);
        } else if (!Full() && wedge_.angle <= kWidestForOne) {
            offer(0.375);
        }
    }

    const Polyhedra& mesh_;
    const Wedge& wedge_;
    double tolerance_;
    double lowest_;
    double highest_;
    std::vector<double> angles_;
};

struct EdgeList {
    /// Each edge once, as its rising half, and without the reflex edge.
    std::vector<HalfEdge> edges;
    double meanLength = 0.0;
};

EdgeList ListEdges(const Polyhedra& mesh, int polyhedron, HalfEdge reflex) {
    EdgeList list;
    double totalLength = 0.0;
    for (const int face : mesh.polyhedronFaces[polyhedron]) {
        for (const HalfEdge edge : mesh.EdgesOf(face)) {
            if (!mesh.Rises(edge)) continue;
            totalLength += Length(mesh.Vector(edge));
            if (mesh.From(edge) != mesh.From(reflex) || mesh.To(edge) != mesh.To(reflex)) list.edges.push_back(edge);
        }
    }
    list.meanLength = totalLength / static_cast<double>(list.edges.size() + 1);
    return list;
}

/// Moves the edges that touch or cross the plane to the front and counts them. Nothing when the plane misses a vertex
/// by no more than `clearance`, since that would leave a sliver.
std::optional<std::size_t> GatherTouching(const Polyhedra& mesh, std::vector<HalfEdge>& edges, const CutPlane& plane,
                                          double clearance) {
    const auto nearMiss = [&](const Point3& p) {
        return plane.Side(p) != 0 && std::abs(plane.Distance(p)) <= clearance;
    };
    std::size_t count = edges.size();
    for (std::size_t i = 0; i < count;) {
        const Point3& a = mesh.vertexCoords[mesh.From(edges[i])];
        const Point3& b = mesh.vertexCoords[mesh.To(edges[i])];
        if (nearMiss(a) || nearMiss(b)) return std::nullopt;
        if (plane.Side(a) * plane.Side(b) <= 0) {
            ++i;
        } else {
            std::swap(edges[i], edges[--count]);
        }
    }
    return count;
}

bool TryCut(Polyhedra& mesh, HalfEdge reflex, double angle, const CutPlane& plane, std::vector<HalfEdge> touching,
            const Limits& limits) {
    std::optional<CutPolygon> polygon;
    PhysLog(kTrace, "GO TraceCutFace\n");
    {
        const SurfaceLog::Indent indent;
        polygon = TraceCutFace(mesh, reflex, angle, plane, std::move(touching), limits);
    }
    if (!polygon) return false;
    PhysLog(kTrace, "GO InsertCutFace\n");
    const SurfaceLog::Indent indent;
    return InsertCutFace(mesh, plane, std::move(*polygon));
}

}  // namespace

bool ResolveEdge(Polyhedra& mesh, int row, const Limits& limits) {
    const Wedge wedge(mesh, row);
    const int polyhedron = mesh.PolyhedronOf(wedge.left);
    if (mesh.PolyhedronOf(-wedge.left) == polyhedron || mesh.PolyhedronOf(-wedge.right) == polyhedron) return false;

    const FaceVertex stored = mesh.faceVertices[row];
    PhysLog(kTrace, "ResolveEdge: U,V,LU,LV,FL,FR,P = %d %d %d %d %d %d %d\n", row, stored.nextRow, stored.vertexOf,
            mesh.faceVertices[stored.nextRow].vertexOf, std::abs(wedge.left), std::abs(wedge.right), polyhedron);

    auto [edges, meanLength] = ListEdges(mesh, polyhedron, wedge.edge);
    mesh.demand.listedEdges = std::max(mesh.demand.listedEdges, static_cast<int>(edges.size()));
    const std::vector<double> angles = CandidateAngles(mesh, wedge, limits).Angles();
    PhysLog(kTrace, "Candidate angles (dihedral angle = %f ", wedge.angle * kDegreesPerRadian);
    for (const double angle : angles) PhysLog(kTrace, "%f ", angle * kDegreesPerRadian);

    const int rowsBefore = mesh.faceVertices.Count();
    // A cut that was given up half way has subdivided faces, and so outdated the edge list.
    for (std::size_t i = 0; i < angles.size() && mesh.faceVertices.Count() == rowsBefore; ++i) {
        const Point3 normal = wedge.rightNormal * det::Cos(angles[i]) + wedge.intoRight * det::Sin(angles[i]);
        const CutPlane plane{normal, Dot(normal, mesh.vertexCoords[stored.vertexOf]), limits.tolerance * meanLength};
        const auto touching = GatherTouching(mesh, edges, plane, limits.minCutDistance * meanLength);
        if (!touching) continue;
        PhysLog(kTrace, "Trying angle %zu   NEDGC = %zu\n", i + 1, *touching);
        if (TryCut(mesh, wedge.edge, angles[i], plane, {edges.data(), edges.data() + *touching}, limits)) return true;
    }
    return false;
}

}  // namespace decomposition
