#include "physics/surface/surface_builder.h"

#include <algorithm>
#include <iterator>

#include "physics/surface/mass_properties.h"
#include "physics/surface/piece_topology.h"
#include "physics/surface/surface_log.h"

namespace {

using Pieces = std::vector<ConvexPiece>;

/// Mirroring y into the physics frame turns every triangle over, so each is reversed as well.
ConvexPiece MeshToPiece(const SurfaceSourceMesh& mesh, const Vec3& scale) {
    ConvexPiece piece;
    for (const Vec3& vertex : mesh.vertices) {
        const Vec3 p = TransformPoint(vertex, mesh.frame);
        piece.vertices.push_back({p.x * scale.x, -(p.y * scale.y), p.z * scale.z});
    }
    for (const auto& [a, b, c] : mesh.triangles) piece.triangles.push_back({c, b, a});
    return piece;
}

Pieces ModelToPieces(std::span<const SurfaceSourceMesh> meshes, const Vec3& scale) {
    Pieces pieces;
    for (const SurfaceSourceMesh& mesh : meshes) pieces.push_back(MeshToPiece(mesh, scale));
    return pieces;
}

void MoveOriginTo(ConvexPiece& piece, const Vec3& origin) {
    for (Vec3& vertex : piece.vertices) vertex -= origin;
}

void CenterSurfaceOnMass(ConvexSurface& surface) {
    const MassProperties mass = ComputeMassProperties(surface.pieces, MassMethod::Volume);
    for (ConvexPiece& piece : surface.pieces) MoveOriginTo(piece, mass.center);
    surface.center = mass.center;
    surface.inertia = mass.inertia;
}

/// What the log calls a stage that splits every piece, its work on one piece and the outcome of that.
struct SplitStage {
    const char* title;
    const char* subject;
    const char* task;
    const char* outcome;
};

void SplitEachPiece(Pieces& pieces, const SplitStage& stage, const auto& split) {
    PhysLog(PhysLogLevel::Section, "%s\n", stage.title);
    PhysLog(PhysLogLevel::Progress, "入力多面体数     %zu\n", pieces.size());
    Pieces allParts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        PhysLog(PhysLogLevel::Progress, "\n");
        PhysLog(PhysLogLevel::Progress, "%s%zu%s\n", stage.subject, i, stage.task);
        const SurfaceLog::Indent indent;
        Pieces parts = split(pieces[i]);
        PhysLog(PhysLogLevel::Progress, "\n");
        PhysLog(PhysLogLevel::Progress, "%zu%s\n", parts.size(), stage.outcome);
        std::ranges::move(parts, std::back_inserter(allParts));
    }
    pieces = std::move(allParts);
    PhysLog(PhysLogLevel::Progress, "出力多面体数     %zu\n", pieces.size());
}

void DecomposeIntoParts(Pieces& pieces) {
    constexpr SplitStage kStage{"DecompositionPolyhedron", "複合多面体", "を単体多面体へ分割",
                                "個の多面体へ分割されました"};
    SplitEachPiece(pieces, kStage, SplitConnectedParts);
}

void DecomposeConcave(Pieces& pieces, const DecompositionSettings& settings) {
    constexpr SplitStage kStage{"DecompositionConcavePolyhedron", "多面体", "を凸型多面体へ分割",
                                "個の凸型多面体へ分割されました"};
    SplitEachPiece(pieces, kStage, [&](const ConvexPiece& shell) { return RunDecomposition(shell, settings); });
}

bool BoxStrictlyContains(const ConvexPiece& piece, const Vec3& point) {
    const auto straddles = [&](float Vec3::*axis) {
        return std::ranges::any_of(piece.vertices, [&](const Vec3& v) { return v.*axis < point.*axis; }) &&
               std::ranges::any_of(piece.vertices, [&](const Vec3& v) { return v.*axis > point.*axis; });
    };
    return straddles(&Vec3::x) && straddles(&Vec3::y) && straddles(&Vec3::z);
}

void ApplyPieceMassCenter(ConvexPiece& piece) {
    MassProperties mass = ComputeMassProperties({&piece, 1}, MassMethod::Volume);
    if (!BoxStrictlyContains(piece, mass.center)) {
        PhysLog(PhysLogLevel::Warning, "重心位置がオブジェクト内部に無いので簡易的な手法で再計算\n");
        mass = ComputeMassProperties({&piece, 1}, MassMethod::BoundingBox);
    }
    MoveOriginTo(piece, mass.center);
    piece.center = mass.center;
    piece.inertia = mass.inertia;
}

void CenterEachPieceOnMass(Pieces& pieces) {
    PhysLog(PhysLogLevel::Section, "ConvexApplyMassCenter\n");
    if (pieces.size() < 2) return;  // A lone piece already has the centre of the whole.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        PhysLog(PhysLogLevel::Progress, "多面体%zu\n", i);
        const SurfaceLog::Indent indent;
        ApplyPieceMassCenter(pieces[i]);
    }
}

void BuildSurfacePipeline(ConvexSurface& surface, const DecompositionSettings& settings) {
    CenterSurfaceOnMass(surface);
    PhysLog(PhysLogLevel::Section, "CombineSurface\n");
    surface.pieces = {CombineSurface(surface.pieces)};
    DecomposeIntoParts(surface.pieces);
    DecomposeConcave(surface.pieces, settings);
    CenterEachPieceOnMass(surface.pieces);
    PhysLog(PhysLogLevel::Section, "Surface Build\n");
    ComputeSurfaceBounds(surface);
}

}  // namespace

SurfaceBuildResult BuildSurface(std::span<const SurfaceSourceMesh> meshes, const SurfaceBuildParams& params) {
    SurfaceLog log(params.progressDetail, params.debugDetail);
    PhysLog(PhysLogLevel::Section, "Build Surface Start\n\n");
    PhysLog(PhysLogLevel::Section, "BuildSurfacePerMDL\n");
    ConvexSurface surface{.pieces = ModelToPieces(meshes, params.scale)};
    BuildSurfacePipeline(surface, params.decomposition);
    return {std::move(surface), log.Text()};
}
