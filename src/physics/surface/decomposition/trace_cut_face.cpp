#include "physics/surface/decomposition/cut.h"
#include "physics/surface/phys_log.h"

namespace decomposition {
namespace {

bool Reject(const char* reason) {
    PhysLog(PhysLogLevel::DebugTrace, "Rejected due to %s\n", reason);
    return false;
}

/// Walks along the polyhedron's surface in the plane, with the solid on its left as seen from above.
class CutTracer {
public:
    CutTracer(const Polyhedra& mesh, const CutPlane& plane, std::vector<HalfEdge> touching, const Limits& limits)
        : mesh_(mesh), plane_(plane), touching_(std::move(touching)), limits_(limits) {}

    std::optional<CutPolygon> Trace(HalfEdge reflex, double angle) {
        const int start = mesh_.To(reflex);
        polygon_ = {SideAgainst(reflex)};
        polygon_.back().angle = angle;
        heading_ = mesh_.Vector(reflex) * -1.0;

        while (polygon_.back().vertex != start) {
            std::optional<CutSide> side = polygon_.back().vertex != 0 ? LeaveVertex() : LeaveEdge();
            if (!side || !IsNewCorner(*side) || !MeasureAngle(*side)) return std::nullopt;
            polygon_.push_back(*side);
        }
        if (!IsOuterBoundary() || !HasNoHole()) return std::nullopt;
        return std::move(polygon_);
    }

private:
    const Point3& At(int vertex) const { return mesh_.vertexCoords[vertex]; }
    bool OnPlane(int vertex) const { return plane_.Side(At(vertex)) == 0; }
    Point3 DirectionIn(int face) const { return Cross(plane_.normal, mesh_.OutwardNormal(face)); }

    CutSide SideAgainst(HalfEdge edge) const {
        return {.vertex = mesh_.From(edge), .position = At(mesh_.From(edge)), .edge = edge};
    }

    void Consume(HalfEdge edge) {
        const auto entry = std::ranges::find(touching_, mesh_.Rises(edge) ? edge : mesh_.Twin(edge));
        if (entry == touching_.end()) return;
        *entry = touching_.back();
        touching_.pop_back();
    }

    std::optional<CutSide> LeaveEdge() { return CrossFace(mesh_.SignedFace(mesh_.Twin(polygon_.back().edge))); }

    /// Of the edges and faces around the vertex that lie in the plane's way, takes the one that turns most to the left.
    std::optional<CutSide> LeaveVertex() {
        const CutSide& last = polygon_.back();
        const HalfEdge arrival = last.crossesFace ? last.edge : mesh_.Twin(last.edge);

        struct Way {
            double corner = kFullTurn;
            HalfEdge incoming;
            bool crossesFace = false;
        } best;
        const auto offer = [&](const Point3& direction, HalfEdge incoming, bool crossesFace) {
            if (const double corner = CornerAngle(direction); corner < best.corner)
                best = {corner, incoming, crossesFace};
        };

        // Each face at the vertex has one edge coming in. The way back, and what borders on it, is left out.
        const auto inNextFace = [this](HalfEdge incoming) { return mesh_.Twin(mesh_.Next(incoming)); };
        for (HalfEdge incoming = inNextFace(arrival); incoming != arrival; incoming = inNextFace(incoming)) {
            const bool edgeBordersWayBack = last.crossesFace && incoming == inNextFace(arrival);
            const bool faceBordersWayBack = !last.crossesFace && inNextFace(incoming) == arrival;
            if (!edgeBordersWayBack && OnPlane(mesh_.From(incoming)))
                offer(mesh_.Vector(incoming) * -1.0, incoming, false);

            const Point3 direction = DirectionIn(mesh_.SignedFace(incoming));
            if (!faceBordersWayBack && PointsIntoCorner(direction, incoming)) offer(direction, incoming, true);
        }

        if (best.incoming.row == 0) return std::nullopt;
        if (best.crossesFace) return CrossFace(mesh_.SignedFace(best.incoming));
        heading_ = mesh_.Vector(best.incoming) * -1.0;
        Consume(best.incoming);
        return SideAgainst(best.incoming);
    }

    /// The polygon's interior angle at the present corner if it went on in that direction.
    double CornerAngle(const Point3& direction) const {
        const int k = plane_.normal.MainAxis();
        const double turn = Cross(heading_, direction)[k];
        if (std::abs(turn) <= limits_.tolerance * std::max(direction.MainSize(), heading_.MainSize())) return kHalfTurn;

        const double cosine = -Dot(direction, heading_) / (Length(direction) * Length(heading_));
        const double angle = SnappedAcos(cosine, limits_.tolerance);
        return turn * plane_.normal[k] > 0.0 ? angle : kFullTurn - angle;
    }

    bool PointsIntoCorner(const Point3& direction, HalfEdge incoming) const {
        if (direction.MainSize() <= limits_.tolerance) return false;
        const Point3 toNext = mesh_.Vector(mesh_.Next(incoming));
        const Point3 toPrevious = mesh_.Vector(incoming) * -1.0;
        const Point3 normal = mesh_.OutwardNormal(mesh_.SignedFace(incoming));
        const int k = normal.MainAxis();
        const double inLine = limits_.tolerance * std::max(toNext.MainSize(), toPrevious.MainSize());
        const auto turnsLeft = [&](const Point3& from, const Point3& to) {
            const double turn = Cross(from, to)[k];
            return std::abs(turn) > inLine && turn * normal[k] > 0.0;
        };

        const bool leftOfNext = turnsLeft(toNext, direction);
        const bool rightOfPrevious = turnsLeft(direction, toPrevious);
        const bool reflexCorner = turnsLeft(toPrevious, toNext);
        return reflexCorner ? leftOfNext || rightOfPrevious : leftOfNext && rightOfPrevious;
    }

    /// The side from the present corner to where the plane first leaves the face.
    std::optional<CutSide> CrossFace(int face) {
        heading_ = DirectionIn(face);
        std::optional<Exit> nearest;
        for (const HalfEdge listed : touching_) {
            const HalfEdge edge = mesh_.SignedFace(listed) == face ? listed : mesh_.Twin(listed);
            if (mesh_.SignedFace(edge) != face) continue;
            const std::optional<Exit> exit = ExitThrough(edge);
            if (exit && (!nearest || exit->distance < nearest->distance)) nearest = exit;
        }
        if (!nearest) return std::nullopt;

        CutSide side{.vertex = nearest->vertex, .edge = nearest->edge, .crossesFace = true};
        side.position = side.vertex != 0 ? At(side.vertex) : polygon_.back().position + heading_ * nearest->distance;
        if (side.vertex == 0) {
            // A face inside the polyhedron is met from both its sides, so its crossed edge stays for the other one.
            if (mesh_.PolyhedronOf(face) != mesh_.PolyhedronOf(-face)) Consume(side.edge);
            ++newVertices_;
            mesh_.demand.tracedVertices =
                std::max(mesh_.demand.tracedVertices, mesh_.vertexCoords.Count() + newVertices_);
        }
        return side;
    }

    struct Exit {
        double distance;  ///< In lengths of `heading_`.
        HalfEdge edge;
        int vertex;  ///< 0 inside the edge.
    };

    /// A vertex on the plane is counted once, as the end of the edge that leads to it.
    std::optional<Exit> ExitThrough(HalfEdge edge) const {
        const Point3& here = polygon_.back().position;
        const int k = heading_.MainAxis();
        const auto distanceTo = [&](int vertex) { return (At(vertex)[k] - here[k]) / heading_[k]; };
        const int from = mesh_.From(edge);
        const int to = mesh_.To(edge);

        Exit exit{distanceTo(to), edge, to};
        if (OnPlane(from)) {
            if (!OnPlane(to)) return std::nullopt;
            // An edge in the plane gives its end ahead when the start of its row lies ahead of the trace and that
            // end is the nearer one; otherwise the end is reached through the edge that leads to it.
            const double atRowStart = edge.sign > 0 ? distanceTo(from) : exit.distance;
            const double atRowEnd = edge.sign > 0 ? exit.distance : distanceTo(from);
            const bool meetsEndFirst =
                atRowStart > 0.0 && (edge.sign > 0 ? atRowEnd <= atRowStart : atRowEnd > atRowStart);
            return meetsEndFirst ? std::optional(exit) : std::nullopt;
        }
        if (!OnPlane(to)) {
            const Point3 skew = Cross(heading_, mesh_.Vector(edge));
            const int axis = skew.MainAxis();
            exit = {Cross(At(from) - here, mesh_.Vector(edge))[axis] / skew[axis], edge, 0};
        }
        const bool ahead = std::isfinite(exit.distance) && exit.distance > heading_.MainSize() * limits_.tolerance;
        return ahead ? std::optional(exit) : std::nullopt;
    }

    bool Visited(int vertex) const { return std::ranges::find(polygon_, vertex, &CutSide::vertex) != polygon_.end(); }

    bool IsNewCorner(const CutSide& side) const {
        if (side.vertex != 0) return !Visited(side.vertex) || Reject("simply-connected polygon: case 1");

        const auto same = [this](double a, double b) {
            const double size = std::max(std::abs(a), std::abs(b));
            return size <= limits_.tolerance || std::abs(a - b) <= limits_.tolerance * size;
        };
        const auto coincides = [&](const CutSide& earlier) {
            const Point3 &a = earlier.position, &b = side.position;
            return earlier.vertex == 0 && same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
        };
        return std::ranges::none_of(polygon_, coincides) || Reject("simply-connected polygon: case 2");
    }

    /// False when the side leaves too small an angle above or below the plane.
    bool MeasureAngle(CutSide& side) const {
        const HalfEdge above = side.crossesFace ? side.edge : mesh_.Twin(side.edge);
        // The normal out of this polyhedron, not the one the face keeps: a face that this polyhedron sees from its
        // second side, such as the face of an earlier cut, keeps a normal that points in. Its cosine would turn the
        // angle into what is left of a half turn, and the new edge would keep an angle that its faces do not make.
        const Point3 normal = mesh_.OutwardNormal(mesh_.SignedFace(above));
        side.angle = kHalfTurn - SnappedAcos(-Dot(normal, plane_.normal), limits_.tolerance);
        if (Dot(Cross(plane_.normal, heading_), normal) > 0.0) side.angle = kFullTurn - side.angle;

        const double whole = side.crossesFace ? kHalfTurn : mesh_.Angle(side.edge);
        return std::min(side.angle, whole - side.angle) >= limits_.minCutAngle || Reject("small angle");
    }

    /// The rim of a hole runs clockwise.
    bool IsOuterBoundary() const {
        const std::size_t count = polygon_.size();
        const auto sideVector = [&](std::size_t i) {
            return polygon_[i % count].position - polygon_[(i - 1) % count].position;
        };
        const int k = plane_.normal.MainAxis();
        double turning = 0.0;
        for (std::size_t i = count - 1; i < 2 * count - 1; ++i) {
            const Point3 before = sideVector(i), after = sideVector(i + 1);
            const double turn = SnappedAcos(Dot(before, after) / (Length(before) * Length(after)), limits_.tolerance);
            turning += Cross(before, after)[k] * plane_.normal[k] < 0.0 ? -turn : turn;
        }
        return turning >= 0.0 || Reject("inner boundary");
    }

    Point3 PointOnPlane(HalfEdge edge) const {
        const Point3& from = At(mesh_.From(edge));
        if (OnPlane(mesh_.From(edge))) return from;
        if (OnPlane(mesh_.To(edge))) return At(mesh_.To(edge));
        return from + mesh_.Vector(edge) * (-plane_.Distance(from) / Dot(plane_.normal, mesh_.Vector(edge)));
    }

    bool HasNoHole() const {
        std::vector<Point3> corners;
        for (const CutSide& side : polygon_) corners.push_back(side.position);
        const auto piercesPolygon = [&](HalfEdge edge) {
            return !Visited(mesh_.From(edge)) && !Visited(mesh_.To(edge)) &&
                   PointInPolygon(corners, PointOnPlane(edge), plane_.normal, plane_.thickness) == PointPlace::Inside;
        };
        return std::ranges::none_of(touching_, piercesPolygon) || Reject("hole polygon");
    }

    const Polyhedra& mesh_;
    const CutPlane& plane_;
    std::vector<HalfEdge> touching_;  ///< Those that the walk has not used.
    const Limits& limits_;
    CutPolygon polygon_;
    Point3 heading_;  ///< The direction of the latest side.
    int newVertices_ = 0;
};

void LogPolygon(const CutPolygon& polygon, int vertexCount) {
    PhysLog(PhysLogLevel::DebugTrace, "cutEdges(1:2), cutAngles\n");
    int number = 0;
    for (const CutSide& side : polygon) {
        PhysLog(PhysLogLevel::DebugTrace, "%d %d %d %f\n", ++number, side.vertex != 0 ? side.vertex : ++vertexCount,
                side.crossesFace ? -side.edge.row : side.edge.row, side.edge.sign * side.angle * kDegreesPerRadian);
    }
}

}  // namespace

std::optional<CutPolygon> TraceCutFace(const Polyhedra& mesh, HalfEdge reflex, double angle, const CutPlane& plane,
                                       std::vector<HalfEdge> touching, const Limits& limits) {
    auto polygon = CutTracer(mesh, plane, std::move(touching), limits).Trace(reflex, angle);
    if (polygon) LogPolygon(*polygon, mesh.vertexCoords.Count());
    return polygon;
}

}  // namespace decomposition
