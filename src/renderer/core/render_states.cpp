#include "renderer/core/render_states.h"

#include <array>

#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_record.h"

namespace {

using gfx::BlendFactor;
using gfx::StageArg;
using gfx::StageOp;

constexpr int kPresetStages = 4;

struct BlendFactors {
    BlendFactor source;
    BlendFactor destination;
};

/// In the order of AgBlendMode.
constexpr std::array<BlendFactors, 4> kBlendModes = {{
    {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
    {BlendFactor::One, BlendFactor::One},
    {BlendFactor::Zero, BlendFactor::InvSrcColor},
    {BlendFactor::SrcAlpha, BlendFactor::One},
}};

/// A state that has just the values 0 and 1.
template <typename State>
void Choose(State& state, std::uint32_t value, State ifZero, State ifOne) {
    if (value <= 1) state = value == 0 ? ifZero : ifOne;
}

void Select(gfx::Combiner& combiner, StageArg argument) {
    combiner.op = StageOp::SelectArg1;
    combiner.arg1 = argument;
}

void SetTextureCombine(gfx::RenderState& state, AgTextureCombine combine) {
    constexpr gfx::Combiner kTextureTimesVertex{StageOp::Modulate, StageArg::Texture, StageArg::Diffuse};
    gfx::TextureStage& stage = state.stages[0];
    switch (combine) {
        case AgTextureCombine::Modulate: stage.color = stage.alpha = kTextureTimesVertex; break;
        case AgTextureCombine::Texture:
            Select(stage.color, StageArg::Texture);
            Select(stage.alpha, StageArg::Texture);
            break;
        case AgTextureCombine::ModulateVertexAlpha:
            stage.color = kTextureTimesVertex;
            Select(stage.alpha, StageArg::Diffuse);
            break;
        case AgTextureCombine::TextureVertexAlpha:
            Select(stage.color, StageArg::Texture);
            Select(stage.alpha, StageArg::Diffuse);
            break;
    }
    stage.coordSource = gfx::CoordSource::Vertex;
    stage.coordSet = 0;
    stage.transformCoords = stage.projected = false;
    state.stages[1].color.op = state.stages[1].alpha.op = StageOp::Disable;
}

void ResetStage(gfx::Device& device, int index) {
    gfx::TextureStage& stage = device.State().stages[index];
    stage = {.color = {index == 0 ? StageOp::Modulate : StageOp::Disable, StageArg::Texture, StageArg::Current},
             .alpha = {index == 0 ? StageOp::SelectArg1 : StageOp::Disable, StageArg::Texture, StageArg::Diffuse},
             .coordSet = static_cast<std::uint8_t>(index),
             .transform = stage.transform};
    device.State().samplers[index] = {};
    device.SetTexture(index, nullptr);
}

}  // namespace

void agSetRenderState(AgRenderStateId id, std::uint32_t value) {
    if (!agDevice()) return;
    gfx::RenderState& state = agDevice()->State();
    gfx::Sampler& sampler = state.samplers[0];
    const bool on = value != 0;

    switch (id) {
        case AgRenderStateId::DepthTest: state.depth.test = on; break;
        case AgRenderStateId::DepthWrite: state.depth.write = on; break;
        case AgRenderStateId::AlphaTest: state.alphaTest.enabled = on; break;
        case AgRenderStateId::AlphaFunc:
            if (on && value <= static_cast<std::uint32_t>(gfx::Compare::Always)) {
                state.alphaTest.compare = static_cast<gfx::Compare>(value);
            }
            break;
        case AgRenderStateId::AlphaRef: state.alphaTest.reference = static_cast<std::uint8_t>(value); break;
        case AgRenderStateId::AlphaBlend: state.blend.enabled = on; break;
        case AgRenderStateId::BlendMode:
            if (value >= kBlendModes.size()) break;
            state.blend.source = kBlendModes[value].source;
            state.blend.destination = kBlendModes[value].destination;
            break;
        case AgRenderStateId::ShadeMode: Choose(state.shading, value, gfx::Shading::Flat, gfx::Shading::Gouraud); break;
        case AgRenderStateId::CullMode: Choose(state.cull, value, gfx::Cull::None, gfx::Cull::CounterClockwise); break;
        case AgRenderStateId::TextureFilter: sampler.SetFilter(on ? gfx::Filter::Linear : gfx::Filter::Point); break;
        case AgRenderStateId::AddressU: Choose(sampler.addressU, value, gfx::Address::Wrap, gfx::Address::Clamp); break;
        case AgRenderStateId::AddressV: Choose(sampler.addressV, value, gfx::Address::Wrap, gfx::Address::Clamp); break;
        case AgRenderStateId::TextureCombine: SetTextureCombine(state, AgTextureCombine{value}); break;
    }
}

void agSetRenderStatePreset() {
    gfx::Device* device = agDevice();
    if (!device) return;
    agSetMaterial({});

    gfx::RenderState& state = device->State();
    state.depth = {};
    state.stencil = {};
    state.blend = {};
    state.alphaTest = {.reference = state.alphaTest.reference};
    state.shading = gfx::Shading::Gouraud;
    state.cull = gfx::Cull::CounterClockwise;
    state.fog.enabled = false;
    state.fog.color = 0;
    state.lighting = {.ambientSource = gfx::ColorSource::VertexSpecular,
                      .lights = state.lighting.lights,
                      .lightEnabled = state.lighting.lightEnabled};
    state.vertexBlend = gfx::VertexBlend::Disable;

    device->SetPixelProgram(nullptr);
    for (int stage = 0; stage < kPresetStages; ++stage) ResetStage(*device, stage);
}

bool agSetTexture(const TextureRecord* record) {
    gfx::Device* device = agDevice();
    if (!device) return false;

    agState().currentTexture = agGetTextureHandle(record);
    device->SetTexture(0, agState().currentTexture);
    device->SetTexture(1, nullptr);
    if (record && record->palette) device->SetPalette(*record->palette);
    return true;
}

bool agSetMaterial(const AgMaterialInput& input) {
    const auto share = [&colour = input.colour](float factor) {
        return gfx::Color{colour.x * factor, colour.y * factor, colour.z * factor, colour.w};
    };
    agState().currentMaterial = {.diffuse = share(input.diffuse),
                                 .ambient = share(input.diffuse),
                                 .specular = {input.specular, input.specular, input.specular, input.colour.w},
                                 .emissive = share(input.emissive),
                                 .power = input.specular > 0 ? kSpecularPower : 0};
    if (!agDevice()) return false;
    agDevice()->State().material = agState().currentMaterial;
    return true;
}
