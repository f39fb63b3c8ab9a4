#include "renderer/objects/mesh_set.h"

#include <algorithm>
#include <utility>

#include "renderer/parts/source_builder.h"
#include "renderer/parts/tangent_frames.h"
#include "renderer/shaders/shader_objects.h"

namespace {

constexpr std::size_t kSlotsFilledAtCreation = 4;

AgMeshSourceTable BuildSourceTable(AgMeshRecord& mesh, std::span<const AgMaterialRecord> materials) {
    AgMeshSourceTable table{.withNormals = 1};
    agBuildTangentFrames(mesh, materials);
    (mesh.Skinned() ? agBuildSkinnedSources : agBuildRigidSources)(table, mesh, materials, true);
    return table;
}

/// Such a mesh's buffers are rewritten for every pose, so instances cannot share them.
bool PosedByProcessor(const AgMeshRecord& mesh) {
    const int palette = agMaxPaletteMatrices();
    const auto matrices = std::ssize(mesh.bones) + 1;  // Entry 0 is the mesh's own node.
    return !mesh.morphChannels.empty() || (palette >= 0 && !mesh.bones.empty() && matrices > palette);
}

bool BumpMapping(const AgMeshSet& meshSet) {
    return agSettings().shaderLevel == kShaderLevelFull && meshSet.shaderLevel == kShaderLevelFull;
}

}  // namespace

void agBuildMeshSet(AgMeshSet* meshSet, std::shared_ptr<AgModelImage> image) {
    meshSet->image = image;
    std::fill_n(meshSet->imageSlots.begin(), kSlotsFilledAtCreation, image);
    meshSet->inUse = true;

    if (!image->prebuilt) {
        for (AgMeshRecord& mesh : image->meshes) {
            meshSet->builtSourceTables.push_back(BuildSourceTable(mesh, image->materials));
        }
    }
    meshSet->sourceTables = image->prebuilt ? image->sourceTables : meshSet->builtSourceTables;

    agCreateMeshSetPartTables(meshSet);
    agRestoreMeshSetParts(meshSet);
    agExtendBumpTextureTable(*image);
    if (agDevice()) agLoadMeshSetTextures(meshSet);
}

void agDestroyMeshSet(AgMeshSet* meshSet) {
    agFreeMeshSetPartTables(meshSet);
    agReleaseMeshSetTextures(meshSet);
    meshSet->imageSlots = {};
    meshSet->sourceTables = {};
    meshSet->builtSourceTables.clear();
}

bool agCreateMeshSetPartTables(AgMeshSet* meshSet) {
    if (!meshSet->partTables.empty()) return true;
    if (std::ranges::any_of(meshSet->image->meshes, PosedByProcessor)) return false;

    for (const AgMeshSourceTable& table : meshSet->sourceTables)
        meshSet->partTables.push_back(agCreatePartTable(table));
    if (std::ranges::none_of(meshSet->partTables, agHasUnindexedWeights)) return true;

    agFreeMeshSetPartTables(meshSet);
    return false;
}

void agFreeMeshSetPartTables(AgMeshSet* meshSet) {
    meshSet->partTables.clear();
}

void agLoadMeshSetTextures(AgMeshSet* meshSet, const AgModelTextureSource& source) {
    if (!meshSet->textures.Loaded()) meshSet->textures.Load(*meshSet->image, BumpMapping(*meshSet), source);
}

void agReloadMeshSetTextures(AgMeshSet* meshSet) {
    meshSet->textures.Reload(*meshSet->image, BumpMapping(*meshSet));
}

void agReloadMeshSetTextures(AgMeshSet* meshSet, const AgModelTextureSource& source) {
    meshSet->textures.Load(*meshSet->image, BumpMapping(*meshSet), source);
}

void agReleaseMeshSetTextures(AgMeshSet* meshSet) {
    meshSet->textures.Release();
}

void agFreeMeshSetTextureCopies(AgMeshSet* meshSet) {
    meshSet->textures.FreeFileCopies();
}

void agClearMeshSetImageSlot(AgMeshSet* meshSet, std::size_t slot) {
    if (slot < meshSet->imageSlots.size()) meshSet->imageSlots[slot].reset();
}

bool agRestoreMeshSetParts(AgMeshSet* meshSet) {
    return std::ranges::all_of(meshSet->partTables, agCreatePartTableBuffers);
}

void agReleaseMeshSetParts(AgMeshSet* meshSet) {
    std::ranges::for_each(meshSet->partTables, agReleasePartTableBuffers);
}

void agValidateChildren(AgMeshSet* meshSet) {
    agRestoreMeshSetParts(meshSet);
    std::ranges::for_each(meshSet->instances, agRestoreInstanceBuffers);
}

void agInvalidateMeshSet(AgMeshSet* meshSet) {
    agReleaseMeshSetParts(meshSet);
    std::ranges::for_each(meshSet->instances, agInvalidateInstanceBuffers);
}

void agDrawMeshSetGroup(AgMeshSet* meshSet, AgDrawPass pass) {
    std::uint32_t& shaderLevel = agSettings().shaderLevel;
    const std::uint32_t levelBefore = std::exchange(shaderLevel, std::min(shaderLevel, meshSet->shaderLevel));
    for (AgModel* model : meshSet->instances) {
        if (model->drawGroup != pass) continue;
        model->firstDraw = false;
        agSetInstanceModelData(model, meshSet->imageSlots.front());
        agDrawInstance(model);
    }
    shaderLevel = levelBefore;
}
