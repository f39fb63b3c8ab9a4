#include "renderer/core/frame.h"

#include <cmath>

#include "platform/gfx/transforms.h"
#include "renderer/draw/pass_state.h"
#include "renderer/draw/shadow_volumes.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/shaders/shader_objects.h"
#include "renderer/sky/sky_box.h"
#include "renderer/textures/texture_manager.h"

namespace {

constexpr float kModelCameraAspect = 1.3333334f;

/// About X, taking y to z.
constexpr Mat4 kQuarterTurn{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}};

void SetLensProjection(float& lens) {
    if (lens <= 0) lens = 1;
    const AgProjectionParams& params = agState().projectionParams;
    agSetProjectionMatrix(
        gfx::PerspectiveFov(2 * std::atan(1 / lens), kModelCameraAspect, params.nearZ, params.farZ).As<Mat4>());
}

void UpdateCameraView(AgCamera& camera) {
    if (camera.target) {
        agCameraLookAt(camera, camera.target->WorldPosition());
    } else if (camera.record && camera.record->target == AgCameraRecord::kQuarterTurn) {
        agCameraViewFromMatrix(camera, kQuarterTurn * camera.node->world);
    } else {
        agCameraViewFromMatrix(camera, camera.node->world);
    }
}

/// The sky lies around the camera wherever that is, and behind everything drawn later.
void BeginSkyPass(gfx::RenderState& state) {
    state.lighting.specular = true;
    state.fog.enabled = false;
    state.depth.test = state.depth.write = false;

    Mat4 rotation = agGetViewMatrix();
    rotation[3] = {0, 0, 0, 1};
    agPushViewMatrix(rotation);
}

void BeginPass(gfx::RenderState& state, AgDrawPass pass) {
    state.blend.enabled = false;
    for (const int stage : {0, 1}) state.stages[stage].color.op = state.stages[stage].alpha.op = gfx::StageOp::Disable;

    const AgFog& fog = agState().fog;
    switch (pass) {
        case AgDrawPass::Normal:
            if (fog.enabled) state.fog = {true, fog.packed, fog.start, fog.end};
            break;
        case AgDrawPass::Sky: BeginSkyPass(state); break;
        case AgDrawPass::Translucent: state.depth.write = false; break;
    }
}

void EndPass(gfx::RenderState& state, AgDrawPass pass) {
    if (pass == AgDrawPass::Sky) {
        agPopViewMatrix();
        state.depth.test = true;
    }
    if (pass == AgDrawPass::Sky || pass == AgDrawPass::Translucent) state.depth.write = true;
}

}  // namespace

void agSetFrameDefaults() {
    agSettings() = {};
    agState().limits.maxBumpLevel = kBumpLevelOff;
    agDeviceCapabilityFlags().stencilAvailable = false;
    agInitPassState();
}

bool agInitDeviceObjects(gfx::Device& device, const gfx::Capabilities& caps) {
    AgRendererState& state = agState();
    state.device = &device;
    state.caps = caps;
    state.limits = agDeriveCapabilityLimits(caps);
    agClampSettingsToCaps();
    agLoadAllTextures();
    agInitVertexProcessing(caps);
    agCreatePassStateObjects();
    return true;
}

bool agRestoreDeviceObjects() {
    agClampSettingsToCaps();
    // The shader level may have changed, and with it which normal maps are wanted.
    agLoadAllTextures();
    for (AgMeshSet* meshSet : agGetMeshSetList()) {
        if (meshSet->textures.Loaded()) agReloadMeshSetTextures(meshSet);
        agValidateChildren(meshSet);
    }
    return agRestorePassState();
}

void agInvalidateDeviceObjects() {
    std::ranges::for_each(agGetMeshSetList(), agInvalidateMeshSet);
    agInvalidatePassState();
}

void agDeleteDeviceObjects() {
    agReleaseAllTextures();
    agDeletePassStateObjects();
    agState().currentTexture.reset();
    agState().device = nullptr;
}

void agSetupCameraProjection() {
    agSetAmbientLight(agState().ambientColour);
    AgCamera* camera = agGetActiveCamera();
    if (!camera || !camera->node) return agApplyViewProjection();

    if (camera->record) SetLensProjection(camera->record->lens.value);
    UpdateCameraView(*camera);
    agSetViewMatrix(camera->view);
}

void agClearFrame() {
    gfx::Device* device = agDevice();
    if (!device || !device->DepthTarget()) return;
    device->Clear({.color = 0xFF000000 | agPackRgb(agState().clearColour), .depth = 1.0f, .stencil = 0});
}

void agDrawMeshSets(AgDrawPass pass) {
    gfx::Device* device = agDevice();
    if (!device) return;

    BeginPass(device->State(), pass);
    agSetPixelShader(nullptr);
    if (pass == AgDrawPass::Sky) agDrawSkyMaps(agPassState().skyMaps);
    for (AgMeshSet* meshSet : agGetMeshSetList()) agDrawMeshSetGroup(meshSet, pass);
    agSetPixelShader(nullptr);
    EndPass(device->State(), pass);
}

void agRunMeshKind4Pass() {
    if (agDevice() && agSettings().shadowPass) agDrawShadowVolumes();
}

void agResetMeshSetObjects() {
    for (AgModel* model : agRenderLists().instances) {
        model->drawFlags &= ~kDrawFlagHiddenThisFrame;
        for (AgMeshObject* mesh : model->meshes) agResetMeshObjectFrame(*mesh);
    }
    for (AgMeshSet* meshSet : agGetMeshSetList()) meshSet->inUse = false;
}

void agPresent() {
    if (!agDevice()) return;
    agUpdateFrameTime();
    agDevice()->Present();
}
