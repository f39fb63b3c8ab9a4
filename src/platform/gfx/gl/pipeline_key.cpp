#include "platform/gfx/gl/pipeline_key.h"

#include "platform/gfx/gl/program_text.h"

namespace gfx::gl {
namespace {

constexpr Combiner kPassOn{StageOp::SelectArg1, StageArg::Current, StageArg::Current};

TextureKind KindOf(const Texture* texture, bool projected) {
    if (!texture) return TextureKind::None;
    if (texture->IsCube()) return TextureKind::Cube;
    if (texture->GetFormat() == Format::D24S8) return TextureKind::Depth;
    return projected ? TextureKind::Projected : TextureKind::Flat;
}

bool ReadsTexture(const Combiner& combiner) {
    return combiner.arg1 == StageArg::Texture || combiner.arg2 == StageArg::Texture;
}

/// The same operation, written in one way only and without an argument that it does not read.
Combiner Simplify(Combiner combiner, bool hasTexture) {
    if (combiner.op == StageOp::Disable) return kPassOn;
    if (combiner.op == StageOp::SelectArg1) combiner.arg2 = StageArg::Current;
    if (combiner.op == StageOp::SelectArg2) combiner = {StageOp::SelectArg1, combiner.arg2, StageArg::Current};
    return hasTexture || !ReadsTexture(combiner) ? combiner : kPassOn;
}

void DescribeCascade(const RenderState& state, const Bindings& bindings, PipelineKey& key) {
    key.cascade.addSpecular = state.lighting.specular;
    for (int i = 0; i < kStageCount && state.stages[i].color.op != StageOp::Disable; ++i) {
        const TextureStage& stage = state.stages[i];
        const Texture* texture = bindings.textures[i].get();
        key.cascade.color[i] = Simplify(stage.color, texture != nullptr);
        key.cascade.alpha[i] = Simplify(stage.alpha, texture != nullptr);
        if (ReadsTexture(key.cascade.color[i]) || ReadsTexture(key.cascade.alpha[i])) {
            key.textures[i] = KindOf(texture, stage.projected);
        }
        ++key.cascade.stageCount;
    }
}

void DescribePixelProgram(const Bindings& bindings, PipelineKey& key) {
    key.pixelProgram = bindings.pixelProgram->id;
    for (int i = 0; i < kStageCount; ++i) {
        if (bindings.pixelProgram->sampledStages >> i & 1) key.textures[i] = KindOf(bindings.textures[i].get(), false);
    }
}

void DescribeLighting(const LightingState& lighting, FixedVertexKey& key) {
    const auto available = [&](ColorSource source) {
        const bool inVertex = source == ColorSource::VertexDiffuse ? key.hasDiffuse : key.hasSpecular;
        return lighting.colorVertex && inVertex ? source : ColorSource::Material;
    };
    key.lighting = true;
    key.specular = lighting.specular;
    key.localViewer = lighting.specular && lighting.localViewer;
    key.diffuseSource = available(lighting.diffuseSource);
    key.ambientSource = available(lighting.ambientSource);
    key.specularSource = available(lighting.specularSource);
    key.emissiveSource = available(lighting.emissiveSource);
    for (int i = 0; i < kLightCount; ++i) {
        if (!lighting.lightEnabled[i]) continue;
        ++(lighting.lights[i].type == LightType::Directional ? key.directionalLights : key.pointLights);
    }
}

CoordKey DescribeCoords(const TextureStage& stage, const VertexLayout& layout) {
    CoordKey key{.used = true};
    if (!layout.IsPretransformed()) {
        key.source = stage.coordSource;
        key.transformed = stage.transformCoords;
    }
    if (key.source == CoordSource::Vertex) {
        key.set = stage.coordSet % kStageCount;
        key.twoFloats = key.transformed && layout[TexCoord(key.set)].type == ElementType::TwoFloats;
    }
    return key;
}

void DescribeFixedVertex(const RenderState& state, const Bindings& bindings, PipelineKey& pipeline) {
    const VertexLayout& layout = bindings.layout;
    FixedVertexKey& key = pipeline.fixedVertex;
    key.pretransformed = layout.IsPretransformed();
    key.hasDiffuse = layout.Has(Attribute::Color0);
    key.hasSpecular = layout.Has(Attribute::Color1);
    for (int i = 0; i < kStageCount; ++i) {
        // A pixel program may read any coordinates, with or without a texture.
        if (bindings.pixelProgram || pipeline.textures[i] != TextureKind::None) {
            key.coords[i] = DescribeCoords(state.stages[i], layout);
        }
    }
    if (key.pretransformed) return;

    key.fog = state.fog.enabled;
    key.normalizeNormals = state.lighting.normalizeNormals;
    if (state.lighting.enabled) DescribeLighting(state.lighting, key);
    const bool canBlend = layout.Has(Attribute::BlendWeights) || layout.Has(Attribute::BlendIndices);
    if (canBlend && state.vertexBlend != VertexBlend::Disable) {
        const int weights = state.vertexBlend == VertexBlend::NoWeights ? 0 : static_cast<int>(state.vertexBlend);
        key.blendMatrices = static_cast<std::uint8_t>(weights + 1);
        key.indexedBlend = state.indexedVertexBlend;
    }
}

}  // namespace

PipelineKey MakePipelineKey(const RenderState& state, const Bindings& bindings, Primitive primitive) {
    const bool pretransformed = bindings.layout.IsPretransformed();
    PipelineKey key;
    if (bindings.pixelProgram) {
        DescribePixelProgram(bindings, key);
    } else {
        DescribeCascade(state, bindings, key);
    }
    if (bindings.vertexProgram && !pretransformed) {
        key.vertexProgram = bindings.vertexProgram->id;
    } else {
        DescribeFixedVertex(state, bindings, key);
    }
    if (primitive == Primitive::PointList) {
        key.pointSize = bindings.layout.Has(Attribute::PointSize) ? PointSizeSource::Vertex : PointSizeSource::State;
    }
    if (state.alphaTest.enabled) key.alphaTest = state.alphaTest.compare;
    key.flatShading = state.shading == Shading::Flat;
    key.applyFog = state.fog.enabled && !pretransformed;
    return key;
}

}  // namespace gfx::gl
