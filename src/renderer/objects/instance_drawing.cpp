#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

constexpr float kInvisibleTransparency = 0.999f;

void SetInstanceAmbient(const AgModel& model) {
    AgRendererState& state = agState();
    const Vec3 ambient = state.ambientColour + model.ambientOffset;
    state.fullBright = ambient.x >= 1 && ambient.y >= 1 && ambient.z >= 1;
    Vec3Clamp(state.instanceAmbient, ambient, 0, 1);
}

template <typename DrawMesh>
void DrawVisibleMeshes(AgModel& model, DrawMesh drawMesh) {
    if (model.drawFlags != 0 || !model.node) return;

    agApplyViewProjection();
    SetInstanceAmbient(model);
    model.frameMark = false;
    for (AgMeshObject* mesh : model.meshes) {
        if (mesh->transparency >= kInvisibleTransparency) {
            mesh->drawFlags |= kDrawFlagHiddenThisFrame;
        } else {
            drawMesh(*mesh);
        }
    }
}

}  // namespace

void agDrawInstance(AgModel* model) {
    DrawVisibleMeshes(*model, agDrawMesh);
}

void agDrawInstancePass(AgModel* model, const SpecialPassDescriptor& descriptor) {
    DrawVisibleMeshes(*model, [&descriptor](AgMeshObject& mesh) { agDrawMeshSpecialPass(mesh, descriptor); });
}
