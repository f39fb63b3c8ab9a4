#include "physics/surface/convex_parts.h"

#include "physics/surface/convex_hull.h"
#include "physics/surface/decomposition/convex_decomposition.h"
#include "physics/surface/piece_topology.h"
#include "physics/surface/surface_log.h"

namespace {

/// The corner points of one polyhedron. A point may appear more than once.
using PointSet = std::vector<Vec3>;

/// A decomposition that ran out of memory may end inside a step, so a row or face that names something that was never
/// made is passed over.
std::vector<PointSet> CornersOf(const decomposition::Polyhedra& mesh) {
    const auto within = [](int index, int count) { return index >= 1 && index <= count; };
    std::vector<PointSet> corners(mesh.polyhedronFaces.Count());
    for (const decomposition::FaceVertex& row : mesh.faceVertices) {
        if (!within(row.vertexOf, mesh.vertexCoords.Count()) || !within(row.faceOf, mesh.facesdata.Count())) continue;
        const auto [x, y, z] = mesh.vertexCoords[row.vertexOf];
        for (const int polyhedron : mesh.facesdata[row.faceOf].polyhedra) {
            if (within(std::abs(polyhedron), mesh.polyhedronFaces.Count()))
                corners[std::abs(polyhedron) - 1].push_back({float(x), float(y), float(z)});
        }
    }
    return corners;
}

/// A polyhedron that could not be cut is returned as it is, so its hull bridges its hollows.
std::vector<PointSet> CutIntoPolyhedra(const ConvexPiece& shell, const DecompositionSettings& settings) {
    PhysLog(PhysLogLevel::Progress, "凸分割を実行\t");
    PhysLog(PhysLogLevel::Progress, "inputTolerance %f minCutAngle %f minCutDistance %f\n", settings.inputTolerance,
            settings.minCutAngle, settings.minCutDistance);
    const SurfaceLog::Indent indent;
    DecompositionRequest request{.settings = settings};
    for (const Vec3& vertex : shell.vertices) request.vertexCoords.push_back({vertex.x, vertex.y, vertex.z});
    for (const auto& [a, b, c] : shell.triangles) request.faces.push_back({a + 1, b + 1, c + 1});
    ConvexDecomposition cutter;
    cutter.Run(request);
    return CornersOf(cutter.Result());
}

ConvexPiece StartPart(PointSet points) {
    PhysLog(PhysLogLevel::ProgressDetail, "Points of convex subpart:\n");
    for (const Vec3& p : points) PhysLog(PhysLogLevel::ProgressDetail, "   %.6f %.6f %.6f\n", p.x, p.y, p.z);
    return {.vertices = std::move(points)};
}

void WrapInHull(ConvexPiece& part) {
    const SurfaceLog::Indent indent;
    PhysLog(PhysLogLevel::Progress, "外皮を作成\n");
    {
        const SurfaceLog::Indent hullIndent;
        RunQhull(part);
    }
    PhysLog(PhysLogLevel::Progress, "使われていない頂点を削除\n");
    const SurfaceLog::Indent removalIndent;
    const int removed = RemoveUnusedVertices(part);
    PhysLog(PhysLogLevel::Progress, "使われていない%d個の頂点を削除しました\n", removed);
}

void WrapInHulls(std::vector<ConvexPiece>& parts) {
    PhysLog(PhysLogLevel::Progress, "多面体の外皮を作成\n");
    const SurfaceLog::Indent indent;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PhysLog(PhysLogLevel::Progress, "凸型多面体%zu\n", i);
        WrapInHull(parts[i]);
    }
}

void DropPartsWithoutHull(std::vector<ConvexPiece>& parts) {
    PhysLog(PhysLogLevel::Progress, "\n");
    PhysLog(PhysLogLevel::Progress, "外皮の無い多面体を削除\n");
    for (std::ptrdiff_t i = std::ssize(parts) - 1; i >= 0; --i) {
        if (!parts[i].triangles.empty()) continue;
        PhysLog(PhysLogLevel::Progress, "多面体%tdを削除\n", i);
        parts.erase(parts.begin() + i);
    }
}

}  // namespace

std::vector<ConvexPiece> RunDecomposition(const ConvexPiece& shell, const DecompositionSettings& settings) {
    std::vector<ConvexPiece> parts;
    for (PointSet& points : CutIntoPolyhedra(shell, settings)) parts.push_back(StartPart(std::move(points)));
    WrapInHulls(parts);
    DropPartsWithoutHull(parts);
    return parts;
}
