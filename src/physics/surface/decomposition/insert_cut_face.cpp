#include <map>
#include <set>

#include "physics/surface/decomposition/cut.h"
#include "physics/surface/phys_log.h"

namespace decomposition {
namespace {

enum class Half { Below, Above };

/// The half of the cut polyhedron that each of its signed faces belongs to.
using Halves = std::map<int, Half>;

/// Afterwards every corner is a vertex, and the edge of a side across a face still ends at it.
void InsertCorners(Polyhedra& mesh, CutPolygon& polygon) {
    for (CutSide& side : polygon) {
        if (side.vertex != 0) continue;
        side.vertex = mesh.InsertVertexOnEdge(side.edge.row, side.position);
        if (mesh.To(side.edge) != side.vertex) side.edge = mesh.Previous(side.edge);
    }
}

/// Afterwards every side runs along an edge.
bool SplitCrossedFaces(Polyhedra& mesh, CutPolygon& polygon) {
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        CutSide& side = polygon[i];
        if (!side.crossesFace) continue;

        const std::vector<HalfEdge> rim = mesh.EdgesOf(mesh.SignedFace(side.edge));
        const auto toStart = std::ranges::find(rim, polygon[i - 1].vertex, [&](HalfEdge e) { return mesh.To(e); });
        if (toStart == rim.end()) return false;

        side.edge.row = side.edge.sign > 0 ? mesh.SplitFaceByEdge(mesh.Next(side.edge).row, mesh.Next(*toStart).row)
                                           : mesh.SplitFaceByEdge(toStart->row, side.edge.row);
        side.crossesFace = false;
    }
    return true;
}

/// Spreads the two halves outwards from the cut, and returns the faces in the order in which they were settled.
std::vector<int> SpreadHalves(const Polyhedra& mesh, std::vector<int> pending, Halves& halves) {
    const auto settle = [&](int face) {
        if (halves.contains(face)) return true;
        for (const HalfEdge edge : mesh.EdgesOf(face)) {
            const auto neighbour = halves.find(mesh.SignedFace(mesh.Twin(edge)));
            if (neighbour != halves.end()) return halves.emplace(face, neighbour->second).second;
        }
        return false;
    };

    std::rotate(pending.begin(), pending.begin() + 1, pending.end());
    std::vector<int> settled;
    while (!pending.empty()) {
        std::vector<int> deferred;
        for (const int face : pending) (settle(face) ? settled : deferred).push_back(face);
        // What no round can reach is a shell of its own.
        if (deferred.size() == pending.size()) {
            for (const int face : deferred) halves[face] = Half::Below;
        }
        pending = std::move(deferred);
    }
    return settled;
}

/// Whether the halves meet along the cut and nowhere else.
bool CutSeparates(const Polyhedra& mesh, const CutPolygon& polygon, const Halves& halves) {
    std::set<std::pair<int, int>> onCut;
    for (const CutSide& side : polygon) {
        const HalfEdge above = mesh.Twin(side.edge);
        if (halves.at(mesh.SignedFace(side.edge)) != Half::Below) return false;
        if (halves.at(mesh.SignedFace(above)) != Half::Above) return false;
        onCut.insert({{side.edge.row, side.edge.sign}, {above.row, above.sign}});
    }
    for (const auto& [face, half] : halves) {
        for (const HalfEdge edge : mesh.EdgesOf(face)) {
            if (!onCut.contains({edge.row, edge.sign}) && halves.at(mesh.SignedFace(mesh.Twin(edge))) != half)
                return false;
        }
    }
    return true;
}

/// Its positive side closes the half below, its negative side the half above.
int AddCutFace(Polyhedra& mesh, const CutPlane& plane, const CutPolygon& polygon) {
    std::vector<int> vertices;
    for (const CutSide& side : polygon) vertices.push_back(mesh.To(side.edge));
    const int face = mesh.AddFace(vertices);
    mesh.facesdata[face].normal = plane.normal;

    int row = mesh.facesdata[face].headRow;
    for (const CutSide& side : polygon) {
        const HalfEdge above = mesh.Twin(side.edge);
        mesh.Join(side.edge, {row, 1}, mesh.Angle(side.edge) - side.angle);
        mesh.Join(above, {row++, -1}, side.angle);
    }
    return face;
}

void LogCutFace(const Polyhedra& mesh, int face) {
    constexpr auto kLevel = PhysLogLevel::DebugDetail;
    const std::vector<HalfEdge> edges = mesh.EdgesOf(face);
    const auto [below, above] = mesh.facesdata[face].polyhedra;
    PhysLog(kLevel, "Cut face: #edges, polyh(1:2) = %zu %d %d\n", edges.size(), below, above);
    int number = 0;
    for (const HalfEdge edge : edges) {
        const Point3& p = mesh.vertexCoords[mesh.From(edge)];
        PhysLog(kLevel, " %d %d %f %f %f \n", ++number, mesh.From(edge), p.x, p.y, p.z);
    }
    PhysLog(kLevel, "\n");
}

}  // namespace

bool InsertCutFace(Polyhedra& mesh, const CutPlane& plane, CutPolygon polygon) {
    InsertCorners(mesh, polygon);
    if (!SplitCrossedFaces(mesh, polygon)) return false;

    Halves halves;
    for (const CutSide& side : polygon) {
        halves[mesh.SignedFace(mesh.Twin(side.edge))] = Half::Above;
        halves[mesh.SignedFace(side.edge)] = Half::Below;
    }
    const int below = mesh.PolyhedronOf(mesh.SignedFace(polygon.front().edge));
    const std::vector<int> faces = SpreadHalves(mesh, mesh.polyhedronFaces[below], halves);
    mesh.demand.polyhedra = std::max(mesh.demand.polyhedra, mesh.polyhedronFaces.Count() + 1);
    const int above = CutSeparates(mesh, polygon, halves) ? mesh.polyhedronFaces.Add({}) : below;

    const int cutFace = AddCutFace(mesh, plane, polygon);
    mesh.facesdata[cutFace].polyhedra = {below, -above};
    std::vector<int> belowFaces{cutFace};
    std::vector<int> aboveFaces{-cutFace};
    for (const int face : faces) {
        const bool isAbove = halves.at(face) == Half::Above;
        mesh.SetPolyhedronOf(face, isAbove ? above : below);
        (isAbove ? aboveFaces : belowFaces).push_back(face);
    }
    // A cut that leaves the polyhedron in one piece lists the upper half's faces after the lower half's.
    if (above == below) belowFaces.insert(belowFaces.end(), aboveFaces.begin(), aboveFaces.end());
    mesh.polyhedronFaces[below] = std::move(belowFaces);
    if (above != below) mesh.polyhedronFaces[above] = std::move(aboveFaces);
    LogCutFace(mesh, cutFace);
    return true;
}

}  // namespace decomposition
