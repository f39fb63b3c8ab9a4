#include "renderer/draw/layer_drawing.h"

#include <algorithm>
#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/stage_setup.h"

namespace {

bool IsColourLayer(const AgMaterialLayer& layer) {
    using enum AgLayerKind;
    return layer.kind != Alpha && layer.kind != Reflection && layer.kind != Reserved5 && layer.kind != Bump;
}

/// Vertex colours are stored at half strength.
gfx::Combiner LitTexture(const AgDrawContext& context) {
    return context.VertexColour() ? combine::kTwiceTextureTimesCurrent : combine::kTextureTimesCurrent;
}

gfx::Combiner FixedLayerColour(const AgDrawContext& context, const AgMaterialLayer& layer, int stage) {
    if (layer.kind == AgLayerKind::Base) return LitTexture(context);
    const bool replacesLight = layer.kind == AgLayerKind::Multiply2 || layer.kind == AgLayerKind::Multiply3;
    return replacesLight && stage == 0 ? combine::kTexture : combine::kTextureTimesCurrent;
}

/// The set of the interleaved buffer that holds the layer's coordinates, once they have been copied there.
int ProvideCoordinates(AgMeshPart& part, const AgMaterialLayer& layer) {
    const int wanted = layer.Set();
    const int set = wanted < vertex_format::TexSetCount(part.format) ? wanted : 0;
    if (part.texSetMap[set] != wanted) {
        agCopyTexCoordSet(part, set, wanted);
        part.texSetMap[set] = wanted;
    }
    return set;
}

void SetFixedLayer(const AgDrawContext& context, const AgMaterialBinding& binding, const AgMaterialLayer& layer,
                   int stage) {
    const bool givesAlpha = layer.kind == AgLayerKind::Base || stage == 0;
    gfx::TextureStage& settings = agSetStage(stage, FixedLayerColour(context, layer, stage),
                                             givesAlpha ? combine::kTextureTimesDiffuse : combine::kCurrent);
    settings.coordSet = static_cast<std::uint8_t>(ProvideCoordinates(context.Part(), layer));
    agSetLayerTexture(stage, {&layer, binding.textures.TextureOf(layer)});
}

}  // namespace

bool agHasOnlyBaseColour(const AgMaterialBinding& binding) {
    return std::ranges::count_if(binding.material->layers, IsColourLayer) == (binding.base ? 1 : 0);
}

void agDrawLayers(const AgDrawContext& context, const AgMaterialBinding& binding) {
    agEndStagesAt(1);
    bool drawn = false;
    for (const AgMaterialLayer& layer : binding.material->layers) {
        if (!IsColourLayer(layer)) continue;
        if (!drawn) {
            agSetStage(0, LitTexture(context), combine::kTextureTimesDiffuse);
        } else if (agSettings().layerLimitOff) {
            agBlendMultiply();
            agSetStage(0, combine::kTexture, combine::kTexture);
        } else {
            return;
        }
        agSetLayerTexture(0, {&layer, binding.textures.TextureOf(layer)});
        context.BindCoordinates(1, layer.Set());
        context.Draw();
        drawn = true;
    }
    if (drawn) return;

    agEndStagesAt(0);
    agSetLayerTexture(0, {});
    context.BindCoordinates(1, 0);
    context.Draw();
}

void agDrawLayersFixed(const AgDrawContext& context, const AgMaterialBinding& binding) {
    const AgRenderSettings& settings = agSettings();
    const int stagesPerDraw = static_cast<int>(std::min<std::uint32_t>(settings.maxTextureLayers, gfx::kStageCount));
    int stage = 0;
    bool drawn = false;
    const auto draw = [&] {
        if (drawn) agBlendMultiply();
        agEndStagesAt(stage);
        context.Draw();
        stage = 0;
        drawn = true;
    };

    for (const AgMaterialLayer& layer : binding.material->layers) {
        if (!IsColourLayer(layer) || (layer.kind == AgLayerKind::Multiply2 && settings.preferLayerKind2)) continue;
        SetFixedLayer(context, binding, layer, stage);
        if (++stage < stagesPerDraw) continue;
        draw();
        if (!settings.layerLimitOff) return;
    }
    if (stage > 0 || !drawn) draw();
}
