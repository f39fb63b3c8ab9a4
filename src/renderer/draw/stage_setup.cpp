#include "renderer/draw/stage_setup.h"

#include "renderer/core/renderer_state.h"

namespace {

gfx::Address AddressMode(AgLayerAddress address) {
    switch (address) {
        case AgLayerAddress::Border: return gfx::Address::Border;
        case AgLayerAddress::Mirror: return gfx::Address::Mirror;
        case AgLayerAddress::Clamp: return gfx::Address::Clamp;
        default: return gfx::Address::Wrap;
    }
}

}  // namespace

gfx::TextureStage& agSetStage(int stage, const gfx::Combiner& colour, const gfx::Combiner& alpha) {
    gfx::TextureStage& settings = agDevice()->State().stages[stage];
    settings.color = colour;
    settings.alpha = alpha;
    settings.coordSource = gfx::CoordSource::Vertex;
    settings.coordSet = static_cast<std::uint8_t>(stage);
    settings.transformCoords = false;
    return settings;
}

void agEndStagesAt(int stage) {
    if (stage < gfx::kStageCount) agSetStage(stage, combine::kOff, combine::kOff);
}

void agSetLayerSampler(const AgMaterialLayer& layer, int stage) {
    gfx::Sampler& sampler = agDevice()->State().samplers[stage];
    sampler.addressU = AddressMode(layer.addressU);
    sampler.addressV = AddressMode(layer.addressV);
    sampler.SetFilter(layer.linearFilter ? gfx::Filter::Linear : gfx::Filter::Point);
    sampler.mipFilter = layer.linearFilter ? gfx::MipFilter::Linear : gfx::MipFilter::Point;
}

void agSetClampSampler(int stage) {
    gfx::Sampler& sampler = agDevice()->State().samplers[stage];
    sampler.SetAddress(gfx::Address::Clamp);
    sampler.SetFilter(gfx::Filter::Linear);
    // What is sampled this way has one level, so choosing among levels would be work for nothing.
    sampler.mipFilter = gfx::MipFilter::None;
}

void agSetLayerTexture(int stage, const AgBoundLayer& layer) {
    agDevice()->SetTexture(stage, layer.texture);
    if (layer) agSetLayerSampler(*layer.layer, stage);
}

void agSetClampedTexture(int stage, const gfx::TexturePtr& texture) {
    agDevice()->SetTexture(stage, texture);
    agSetClampSampler(stage);
}
