#include "physics/surface/decomposition/polyhedra.h"

#include <cstdint>
#include <optional>

#include "physics/surface/phys_log.h"

namespace decomposition {
namespace {

int SignOf(int index) {
    return TransferSign(1, index);
}

std::size_t SlotOf(const Face& face, int side) {
    return SignOf(face.polyhedra[0]) == SignOf(side) ? 0 : 1;
}

/// The least of a thinned-out list of primes that is not below `k`; the last one for anything above.
int PrimeAtLeast(int k) {
    constexpr int kPrimes[] = {17, 31, 47, 61, 79, 97, 113, 127, 149, 163, 179, 193, 211, 227, 241, 257, 271, 293, 307};
    return *std::lower_bound(std::begin(kPrimes), std::end(kPrimes) - 1, k);
}

/// The edges of one polyhedron that still wait for their twin.
class EdgeHash {
public:
    explicit EdgeHash(int vertexCount) : vertexCount_(vertexCount), chains_(PrimeAtLeast(vertexCount + 2)) {}

    /// Takes out the waiting edge that runs from `to` to `from`; when there is none, this one waits.
    ///
    /// Matched by its two vertices alone, an edge would also pair with one that runs the same way, across a face
    /// wound against its neighbours, and a surface wound both ways would be cut as if it were closed, though its two
    /// halves, both rising or both falling, cannot be told apart. An edge of zero length runs no way and never pairs
    /// either. Both leave an edge waiting, so that the surface is refused as open.
    std::optional<HalfEdge> FindOrInsertEdge(int from, int to, HalfEdge edge) {
        auto& chain = chains_[(vertexCount_ * std::min(from, to) + std::max(from, to)) % chains_.size()];
        const auto twin = std::ranges::find_if(chain, [&](const Record& r) { return r.from == to && r.to == from; });
        if (twin == chain.end() || from == to) {
            chain.push_back({from, to, edge});
            mostWaiting_ = std::max(mostWaiting_, ++waiting_);
            return std::nullopt;
        }
        const HalfEdge found = twin->edge;
        chain.erase(twin);
        --waiting_;
        return found;
    }

    bool Empty() const { return std::ranges::all_of(chains_, &std::vector<Record>::empty); }
    int MostWaiting() const { return mostWaiting_; }

private:
    struct Record {
        int from;
        int to;
        HalfEdge edge;
    };

    std::uint64_t vertexCount_;
    std::vector<std::vector<Record>> chains_;
    int waiting_ = 0;
    int mostWaiting_ = 0;
};

}  // namespace

int Polyhedra::AddFace(std::span<const int> vertices) {
    const int head = faceVertices.Count() + 1;
    const int face = facesdata.Add({.headRow = head});
    for (const int vertex : vertices) faceVertices.Add({.vertexOf = vertex, .faceOf = face});
    for (int row = head; row < faceVertices.Count(); ++row) LinkRows(row, row + 1);
    LinkRows(faceVertices.Count(), head);
    return face;
}

void Polyhedra::LinkRows(int row, int next) {
    faceVertices[row].nextRow = next;
    faceVertices[next].prevRow = row;
}

Error Polyhedra::BuildLinks(double tolerance) {
    for (int polyhedron = 1; polyhedron <= polyhedronFaces.Count(); ++polyhedron) {
        for (const int signedFace : polyhedronFaces[polyhedron]) {
            auto& sides = facesdata[std::abs(signedFace)].polyhedra;
            sides[sides[0] == 0 ? 0 : 1] = TransferSign(polyhedron, signedFace);
        }
    }
    if (std::ranges::any_of(facesdata, [](const Face& face) { return face.polyhedra[0] * face.polyhedra[1] > 0; })) {
        PhysLog(PhysLogLevel::Debug, "*** Decomposition: face oriented same way twice in routine BuildLinks\n");
        return Error::FaceOrientedTwice;
    }
    for (int face = 1; face <= facesdata.Count(); ++face) ComputeNormal(facesdata[face]);
    for (const std::vector<int>& signedFaces : polyhedronFaces) {
        if (PairEdges(signedFaces, tolerance)) continue;
        PhysLog(PhysLogLevel::Debug, "*** Decomposition: unmatched edge determined by routine BuildLinks\n");
        return Error::UnmatchedEdge;
    }
    return Error::None;
}

// The head vertex is taken to be a convex corner.
void Polyhedra::ComputeNormal(Face& face) const {
    const Point3& corner = vertexCoords[RowStart(face.headRow)];
    Point3 before = vertexCoords[RowStart(faceVertices[face.headRow].prevRow)];
    Point3 after = vertexCoords[RowEnd(face.headRow)];
    if (face.polyhedra[0] < 0) std::swap(before, after);

    face.normal = Cross(corner - before, after - before);
    if (const double length = Length(face.normal); length > 0.0) face.normal = face.normal / length;
}

bool Polyhedra::PairEdges(std::span<const int> signedFaces, double tolerance) {
    EdgeHash waiting(vertexCoords.Count());
    for (const int signedFace : signedFaces) {
        for (const HalfEdge edge : EdgesOf(signedFace)) {
            if (const auto twin = waiting.FindOrInsertEdge(From(edge), To(edge), edge)) {
                Join(edge, *twin, MeasureAngle(edge, *twin, tolerance));
            }
        }
    }
    demand.waitingEdges = std::max(demand.waitingEdges, waiting.MostWaiting());
    return waiting.Empty();
}

double Polyhedra::MeasureAngle(HalfEdge edge, HalfEdge twin, double tolerance) const {
    const Point3 normal = OutwardNormal(SignedFace(edge));
    const Point3 twinNormal = OutwardNormal(SignedFace(twin));
    const double angle = kHalfTurn - SnappedAcos(Dot(normal, twinNormal), tolerance);
    // The edge is reflex when this face rises above its neighbour.
    const Point3 intoFace = Cross(normal, Vector(edge)) + Vector(edge) / 2.0;
    return Dot(intoFace, twinNormal) > 0.0 ? kFullTurn - angle : angle;
}

HalfEdge Polyhedra::Next(HalfEdge edge) const {
    const FaceVertex& row = faceVertices[edge.row];
    return {edge.sign > 0 ? row.nextRow : row.prevRow, edge.sign};
}

HalfEdge Polyhedra::Previous(HalfEdge edge) const {
    return {Next({edge.row, -edge.sign}).row, edge.sign};
}

HalfEdge Polyhedra::Twin(HalfEdge edge) const {
    const int row = Rises(edge) ? faceVertices[edge.row].pairC : faceVertices[edge.row].pairA;
    return {row, RowStart(row) == To(edge) ? 1 : -1};
}

std::vector<HalfEdge> Polyhedra::EdgesOf(int signedFace) const {
    HalfEdge first{facesdata[std::abs(signedFace)].headRow, SignOf(signedFace)};
    if (first.sign < 0) first = Next(first);
    std::vector<HalfEdge> edges{first};
    for (HalfEdge edge = Next(first); edge != first; edge = Next(edge)) edges.push_back(edge);
    return edges;
}

int Polyhedra::PolyhedronOf(int signedFace) const {
    const Face& face = facesdata[std::abs(signedFace)];
    return std::abs(face.polyhedra[SlotOf(face, signedFace)]);
}

void Polyhedra::SetPolyhedronOf(int signedFace, int polyhedron) {
    Face& face = facesdata[std::abs(signedFace)];
    face.polyhedra[SlotOf(face, signedFace)] = TransferSign(polyhedron, signedFace);
}

Point3 Polyhedra::OutwardNormal(int signedFace) const {
    const Face& face = facesdata[std::abs(signedFace)];
    return SlotOf(face, signedFace) == 0 ? face.normal : face.normal * -1.0;
}

void Polyhedra::Join(HalfEdge edge, HalfEdge twin, double angle) {
    if (!Rises(edge)) std::swap(edge, twin);
    faceVertices[edge.row].pairC = twin.row;
    faceVertices[edge.row].edgeAngle = angle;
    faceVertices[twin.row].pairA = edge.row;
}

/// In `pairC` order: from one outer face to the other, or once around an inner edge.
std::vector<int> Polyhedra::RowsAroundEdge(int row) const {
    int first = row;
    while (faceVertices[first].pairA != 0 && faceVertices[first].pairA != row) first = faceVertices[first].pairA;

    std::vector<int> rows{first};
    for (int next = faceVertices[first].pairC; next != 0 && next != first; next = faceVertices[next].pairC) {
        rows.push_back(next);
    }
    return rows;
}

int Polyhedra::InsertVertexOnEdge(int row, const Point3& position) {
    struct Wedge {
        HalfEdge edge;
        HalfEdge twin;
        double angle;
    };
    const std::vector<int> rows = RowsAroundEdge(row);
    std::vector<Wedge> wedges;
    for (const int around : rows) {
        const HalfEdge edge = RisingSide(around);
        if (faceVertices[around].pairC != 0) wedges.push_back({edge, Twin(edge), Angle(edge)});
    }

    const int vertex = vertexCoords.Add(position);
    for (const int around : rows) {
        const FaceVertex old = faceVertices[around];
        faceVertices[around] = {.vertexOf = old.vertexOf, .faceOf = old.faceOf, .prevRow = old.prevRow};
        const int added = faceVertices.Add({.vertexOf = vertex, .faceOf = old.faceOf});
        LinkRows(around, added);
        LinkRows(added, old.nextRow);
    }

    const auto firstHalf = [this](HalfEdge whole) { return whole.sign > 0 ? whole : Previous(whole); };
    for (const auto& [edge, twin, angle] : wedges) {
        Join(firstHalf(edge), Next(firstHalf(twin)), angle);
        Join(Next(firstHalf(edge)), firstHalf(twin), angle);
    }
    return vertex;
}

int Polyhedra::SplitFaceByEdge(int a, int b) {
    const int face = faceVertices[a].faceOf;
    const int beforeA = faceVertices[a].prevRow;
    const int beforeB = faceVertices[b].prevRow;
    const int aToB = faceVertices.Add({.vertexOf = RowStart(a)});
    const int bToA = faceVertices.Add({.vertexOf = RowStart(b), .faceOf = face});
    LinkRows(beforeA, aToB);
    LinkRows(aToB, b);
    LinkRows(beforeB, bToA);
    LinkRows(bToA, a);

    const int added = facesdata.Add(facesdata[face]);
    facesdata[face].headRow = a;
    facesdata[added].headRow = b;
    for (const HalfEdge edge : EdgesOf(added)) faceVertices[edge.row].faceOf = added;

    for (const int polyhedron : facesdata[added].polyhedra) {
        if (polyhedron == 0) continue;
        std::vector<int>& faces = polyhedronFaces[std::abs(polyhedron)];
        faces.insert(faces.begin() + 1, TransferSign(added, polyhedron));
        Join({aToB, SignOf(polyhedron)}, {bToA, SignOf(polyhedron)}, kHalfTurn);
    }
    return aToB;
}

}  // namespace decomposition
