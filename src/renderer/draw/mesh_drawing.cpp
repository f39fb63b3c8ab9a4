#include "renderer/draw/mesh_drawing.h"

#include "renderer/core/renderer_state.h"
#include "renderer/draw/bone_palette.h"
#include "renderer/draw/part_list.h"
#include "renderer/objects/model_instance.h"

namespace {

/// The weight counts targets from the channel's own: between 0 and 1 the mesh leaves its rest shape for the first,
/// between 1 and 2 the first for the second, and so on to the mesh's last.
std::vector<AgMorph> SequenceMorphs(const AgMorphState& channel, std::span<const AgMorphTarget> targets) {
    const std::span<const AgMorphTarget> sequence = targets.subspan(channel.target);
    if (!(channel.weight < static_cast<float>(sequence.size()))) return {{&sequence.back(), 1}};

    const auto step = static_cast<std::size_t>(channel.weight);
    const AgMorph towardNext{&sequence[step], channel.weight - static_cast<float>(step)};
    if (step == 0) return {towardNext};
    return {{&sequence[step - 1], 1}, towardNext};
}

/// Calls `draw` for the mesh's bone groups and then for its plain parts.
template <typename Draw>
void DrawPartLists(AgMeshObject& mesh, std::span<TextureRecord* const> textures, bool lookAt, Draw draw) {
    if (!agDevice() || !mesh.record || !mesh.partTable) return;
    const AgModelImage& image = *mesh.model->data;
    const std::vector<AgMorph> morphs = agSelectMorphTargets(mesh);
    const AgBonePalette palette = lookAt ? agBuildLookAtPalette(mesh) : agBuildBonePalette(mesh);

    const auto drawList = [&](std::span<AgMeshPart> parts, std::span<const Mat4> matrices) {
        draw(AgPartList{parts, matrices, morphs, image.materials, {image.textures, textures}});
    };
    agForEachPartGroup(mesh, palette, drawList);
    drawList(mesh.partTable->parts, palette);
}

}  // namespace

void agDrawMeshObject(AgMeshObject& mesh, std::span<TextureRecord* const> textures, std::uint32_t mode,
                      AgFogLevel fog) {
    DrawPartLists(mesh, textures, mesh.nameFlags & AgMeshObject::kLookAt, [&](const AgPartList& list) {
        agDrawLitParts(list, mesh.model->materialStates, {.mode = mode, .fade = mesh.transparency}, fog);
    });
}

void agDrawMeshObjectSpecial(AgMeshObject& mesh, std::span<TextureRecord* const> textures,
                             const SpecialPassDescriptor& descriptor) {
    DrawPartLists(mesh, textures, false, [&](const AgPartList& list) { agDrawSpecialParts(list, descriptor); });
}

std::vector<AgMorph> agSelectMorphTargets(const AgMeshObject& mesh) {
    const std::span<const AgMorphTarget> targets = mesh.record->morphTargets;
    const auto active = [targets](const AgMorphState& channel) {
        return channel.entry >= 0 && channel.target >= 0 && channel.target < std::ssize(targets);
    };

    // Unbinding a channel leaves its sequence flag as it was, so the flag alone would play a sequence from target -1,
    // before the table. Only a channel that is bound plays one; an unbound one adds nothing, as in the loop below.
    const AgMorphState& first = mesh.channels.front();
    if (first.sequence && active(first)) return SequenceMorphs(first, targets);

    std::vector<AgMorph> morphs;
    for (const AgMorphState& channel : mesh.channels) {
        if (active(channel)) morphs.push_back({&targets[channel.target], channel.weight});
    }
    return morphs;
}
