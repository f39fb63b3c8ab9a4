#include "ui2d/draw/render_presets.h"

namespace {

enum class Depth { Ignored, Tested };
enum class Blend { ByAlpha, Additive };

constexpr float kPointSize = 2.0f;

void ApplyBase(gfx::Device& device) {
    gfx::RenderState& state = device.State();
    state.lighting.enabled = false;
    state.alphaTest.enabled = false;
    state.blend.enabled = true;
    state.depth.test = state.depth.write = false;
    state.shading = gfx::Shading::Gouraud;
    state.cull = gfx::Cull::None;

    gfx::TextureStage& stage = state.stages[0];
    stage.coordSource = gfx::CoordSource::Vertex;
    stage.coordSet = 0;
    stage.transformCoords = stage.projected = false;
    stage.color.arg1 = stage.alpha.arg1 = gfx::StageArg::Diffuse;
    stage.color.arg2 = stage.alpha.arg2 = gfx::StageArg::Texture;
    state.stages[1].color.op = gfx::StageOp::Disable;

    state.samplers[0] = {};
    state.samplers[0].SetAddress(gfx::Address::Clamp);
    device.SetVertexProgram(nullptr);
    device.SetPixelProgram(nullptr);
}

void ApplyBlending(gfx::RenderState& state, Depth depth, Blend blend, gfx::StageOp combine) {
    using enum gfx::BlendFactor;
    state.depth.test = depth == Depth::Tested;
    state.blend.source = blend == Blend::Additive ? One : SrcAlpha;
    state.blend.destination = blend == Blend::Additive ? One : InvSrcAlpha;
    state.stages[0].color.op = state.stages[0].alpha.op = combine;
}

void ApplyUntextured(gfx::Device& device, Depth depth, Blend blend) {
    device.SetTexture(0, nullptr);
    ApplyBlending(device.State(), depth, blend, gfx::StageOp::SelectArg1);
}

void ApplyTextured(gfx::Device& device, Depth depth, Blend blend) {
    ApplyBlending(device.State(), depth, blend, gfx::StageOp::Modulate);
}

}  // namespace

void yatApplyPreset(gfx::Device& device, yatPreset preset) {
    using enum yatPreset;
    switch (preset) {
        case Base: ApplyBase(device); break;
        case Points3D:
            ApplyUntextured(device, Depth::Tested, Blend::ByAlpha);
            device.State().pointSize = kPointSize;
            break;
        case Screen: ApplyUntextured(device, Depth::Ignored, Blend::ByAlpha); break;
        case Blended3D: ApplyUntextured(device, Depth::Tested, Blend::ByAlpha); break;
        case Additive3D: ApplyUntextured(device, Depth::Tested, Blend::Additive); break;
        case TexturedScreen:
        case SecondTexturedScreen:
        case Glyphs: ApplyTextured(device, Depth::Ignored, Blend::ByAlpha); break;
        case TexturedScreenAdditive:
            ApplyTextured(device, Depth::Ignored, Blend::Additive);
            device.State().stages[0].alpha.op = gfx::StageOp::Disable;
            break;
        case Textured3D:
        case SecondTextured3D:
        case Glyphs3D:
        case Ags: ApplyTextured(device, Depth::Tested, Blend::ByAlpha); break;
        case TexturedAdditive3D: ApplyTextured(device, Depth::Tested, Blend::Additive); break;
        case Unchanged:
        case SecondUnchanged: break;
    }
}
