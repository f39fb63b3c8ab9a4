#pragma once

#include <span>
#include <vector>

#include "renderer/objects/mesh_object.h"
#include "renderer/parts/mesh_part.h"

/// World matrices: entry 0 is that of the mesh itself, entry b + 1 takes a vertex along with bone b.
using AgBonePalette = std::vector<Mat4>;

AgBonePalette agBuildBonePalette(const AgMeshObject& mesh);

/// The same for a mesh that is turned to face the camera.
AgBonePalette agBuildLookAtPalette(const AgMeshObject& mesh);

/// Calls `visit(parts, matrices)` for every bone group of the mesh that has parts, with that group's own matrices.
template <typename Visit>
void agForEachPartGroup(const AgMeshObject& mesh, const AgBonePalette& palette, Visit visit) {
    const auto visitGroup = [&](AgMeshPartList& parts, const AgBlendGroup& group) {
        if (parts.empty() || group.boneCount == 0) return;
        std::array<Mat4, AgBlendGroup::kMaxBones> matrices;
        for (int i = 0; i < group.boneCount; ++i) matrices[i] = palette[group.boneIndices[i] + 1];
        visit(parts, std::span<const Mat4>(matrices).first(group.boneCount));
    };
    AgMeshPartTable& table = *mesh.partTable;
    const AgMeshRecord& record = *mesh.record;
    for (std::size_t k = 0; k < std::min(table.groupsA.size(), record.bones.size()); ++k) {
        visitGroup(table.groupsA[k], record.bones[k]);
    }
    for (std::size_t k = 0; k < std::min(table.groupsB.size(), record.blendGroups.size()); ++k) {
        visitGroup(table.groupsB[k], record.blendGroups[k]);
    }
}
