#include "renderer/draw/part_list.h"

#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/lit_passes.h"
#include "renderer/draw/pass_state.h"
#include "renderer/draw/special_passes.h"

namespace {

void UploadPlacement(const AgDrawContext& context, const AgTransformConstants& transforms) {
    transforms.agUploadClipMatrix();
    if (context.Skinned()) transforms.agUploadPalette();
}

/// Adds one term of the light of every active sky map and every light.
void AddLight(const AgLitPart& part, AgLightTerm term) {
    const auto skyPass = part.binding.bump ? agPassBumpSkyLight : agPassImageLight;
    const auto lightPass = part.binding.bump ? agPassBumpLight : agPassPixelLight;
    agBlendAdd();
    for (const AgSkyMap& sky : agPassState().skyMaps) {
        if (agSkyMapActive(sky)) skyPass(part, sky, term);
    }
    for (const AgShaderLight& light : part.environment.Lights()) lightPass(part, light, term);
}

/// Returns true when it has laid the sphere map over it as well. Not for a part whose highlights merge, which
/// DrawFullyShaded draws in one go wherever this would merge.
bool DrawDiffuseSurface(const AgLitPart& part) {
    if (agState().fullBright) {
        agPassFlat(part);
        return false;
    }
    if (agCanMergePasses(part)) {
        agPassMerged(part, false);
        return agMergesReflection(part);
    }

    part.binding.bump ? agPassBumpHemisphere(part) : agPassAmbient(part);
    AddLight(part, AgLightTerm::Diffuse);
    agBlendMultiply();
    agPassBaseLayers(part);
    return false;
}

void DrawReflection(const AgLitPart& part) {
    const AgPassState& passState = agPassState();
    agBlendAlpha();
    if (part.binding.bump && passState.envReflection && passState.skyMaps.front().reflectionCube) {
        for (const AgSkyMap& sky : passState.skyMaps) agPassBumpReflect(part, sky);
    } else {
        agPassReflection(part);
    }
}

/// Returns true when it has laid the fog over them as well.
bool AddHighlights(const AgLitPart& part, bool fogged) {
    if (!agCanMergeHighlights()) {
        AddLight(part, AgLightTerm::Specular);
        return false;
    }
    const bool withFog = fogged && agCanFogHighlights();
    agPassHighlights(part, withFog);
    return withFog;
}

/// Sums the light in the target, multiplies it by the colour layers, and lays reflection, highlights and fog on top.
void DrawInPasses(const AgLitPart& part, AgFogLevel fog) {
    const bool fogged = fog != AgFogLevel::None;
    bool fogDone = false;
    if (fog < AgFogLevel::Beyond) {
        const bool reflected = DrawDiffuseSurface(part);
        if (part.binding.reflection && !reflected) DrawReflection(part);
        if (part.binding.specular) fogDone = AddHighlights(part, fogged);
    }
    if (fogged && !fogDone) {
        agBlendAlpha();
        agPassFog(part);
    }
}

void DrawFullyShaded(const AgLitPart& part, AgFogLevel fog) {
    gfx::FogState& deviceFog = agDevice()->State().fog;
    deviceFog.enabled = false;

    const bool fogged = fog != AgFogLevel::None;
    const bool oneDraw =
        part.binding.specular ? agMergesHighlights(part) : !part.binding.reflection || agMergesReflection(part);
    if (oneDraw && fog < AgFogLevel::Beyond && !agState().fullBright && agCanMergePasses(part)) {
        agPassMerged(part, fogged);
    } else {
        DrawInPasses(part, fog);
    }
    deviceFog.enabled = fogged;
}

void DrawVertexLit(const AgLitPart& part, std::uint32_t mode) {
    const bool skinned = part.context.Skinned();
    agSetLightingStates(part.binding, mode);
    skinned ? agPassSkinnedVertexLit(part) : agPassFixed(part);
    if (part.binding.reflection) {
        agBlendAlpha();
        skinned ? agPassReflection(part) : agPassReflectionFixed(part);
    }
}

/// An instance can be switched to another image, so its parts' materials need not all exist.
bool CanDraw(const AgMeshPart& part, std::size_t materialCount) {
    return part.indexBuffer && static_cast<std::size_t>(part.source->materialIndex) < materialCount;
}

}  // namespace

void agDrawLitParts(const AgPartList& list, std::span<const gfx::Material> colours, const AgMaterialUse& use,
                    AgFogLevel fog) {
    if (list.parts.empty()) return;
    AgLightEnvironment environment =
        agBuildLightEnvironment(list.matrices, use.mode != kShaderLevelFixed, fog != AgFogLevel::None);
    agDevice()->State().depth.compare = gfx::Compare::LessEqual;
    agSetPixelShader(nullptr);

    for (AgMeshPart& part : list.parts) {
        if (!CanDraw(part, std::min(list.materials.size(), colours.size()))) continue;
        const AgDrawContext context = agBeginPartDraw(part);
        const int material = part.source->materialIndex;
        const AgMaterialBinding binding =
            agBindMaterial(colours[material], list.materials[material], list.textures, use, context.VertexColour());
        if (!binding.Visible()) continue;

        agPreparePartVertices(part, list.morphs, list.matrices, static_cast<bool>(binding.bump));
        environment.transforms.agSelectTransforms(part);
        UploadPlacement(context, environment.transforms);
        // No vertex program can blend between the fixed stage's matrices.
        if (binding.fullShading && !part.FixedBlended()) {
            DrawFullyShaded({context, binding, environment}, fog);
        } else {
            DrawVertexLit({context, binding, environment}, use.mode);
        }
        agEndPartDraw(part);
    }
    agEndSoftwareProcessing();
}

void agDrawSpecialParts(const AgPartList& list, const SpecialPassDescriptor& descriptor) {
    if (list.parts.empty()) return;
    AgTransformConstants transforms(list.matrices, descriptor.extraMatrix);

    for (AgMeshPart& part : list.parts) {
        if (!CanDraw(part, list.materials.size())) continue;
        const AgDrawContext context = agBeginPartDraw(part);
        // Vertices are prepared once a frame, so a lit draw that follows depends on the tangents being done now.
        const AgMaterialBinding layers = agBindLayers(list.materials[part.source->materialIndex], list.textures);
        agPreparePartVertices(part, list.morphs, list.matrices, static_cast<bool>(layers.bump));
        transforms.agSelectTransforms(part);
        UploadPlacement(context, transforms);
        agDrawSpecialPass(context, transforms, descriptor);
        agEndPartDraw(part);
    }
    agEndSoftwareProcessing();
}
