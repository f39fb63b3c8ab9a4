#include "renderer/draw/bone_palette.h"

#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

Mat4 NodeWorld(const AgModel& model, std::int32_t node) {
    if (node >= 0 && node < std::ssize(model.nodes)) return model.nodes[node]->world;
    return model.node ? model.node->world : Mat4::Identity();
}

}  // namespace

AgBonePalette agBuildBonePalette(const AgMeshObject& mesh) {
    AgBonePalette palette;
    palette.reserve(1 + mesh.record->bones.size());
    palette.push_back(NodeWorld(*mesh.model, mesh.record->node));
    for (const AgBoneGroup& bone : mesh.record->bones) palette.push_back(bone.bind * NodeWorld(*mesh.model, bone.node));
    return palette;
}

AgBonePalette agBuildLookAtPalette(const AgMeshObject& mesh) {
    Mat4 cameraRotation = InverseRigid(agState().view);
    cameraRotation[3] = {0, 0, 0, 1};

    AgBonePalette palette = agBuildBonePalette(mesh);
    palette.front() = cameraRotation * Mat4::Translation(palette.front()[3].Xyz());
    for (Mat4& bone : std::span(palette).subspan(1)) bone = bone * cameraRotation;
    return palette;
}
