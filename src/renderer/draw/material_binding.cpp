#include "renderer/draw/material_binding.h"

#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/textures/texture_record.h"

namespace {

gfx::Material MaterialColours(AgMaterialRecord& material, AgEnvelopes curves, float time) {
    const Vec3 ownColour = agEvalCurveVec3(material.colour, curves, time);
    const float emissive = agEvalCurveValue(material.emissive, curves, time);
    const float diffuse = agEvalCurveValue(material.diffuse, curves, time);
    const float specular = agEvalCurveValue(material.specular, curves, time);

    const bool textureGivesColour = !material.keepColour && agFindTableIndex(material, AgLayerKind::Base) >= 0;
    const Vec3 colour = textureGivesColour ? Vec3{1, 1, 1} : ownColour;
    const float alpha = 1 - material.transparency;
    return {.diffuse = ToColor(diffuse * colour, alpha),
            .ambient = ToColor(diffuse * colour, alpha),
            .specular = ToColor(specular * colour, alpha),
            .emissive = ToColor(emissive * colour, alpha),
            .power = specular > 0 ? kSpecularPower : 0};
}

AgBoundLayer BindFirst(AgLayerKind kind, const AgMaterialRecord& material, const AgTextureTable& textures) {
    const std::int32_t index = agFindTableIndex(material, kind);
    if (index < 0) return {};
    return {&material.layers[index], textures.TextureOf(material.layers[index])};
}

void Fade(AgMaterialBinding& binding, float fade) {
    gfx::Material& colour = binding.colour;
    for (gfx::Color* part : {&colour.diffuse, &colour.ambient, &colour.specular, &colour.emissive}) part->a *= 1 - fade;
    binding.bump = {};
}

/// True when the part is drawn opaque.
bool SetBlending(const AgMaterialBinding& binding, bool faded, bool vertexColours) {
    const AgMaterialRecord& material = *binding.material;
    if (material.blend == AgMaterialBlend::Additive) {
        agBlendAddAlpha();
    } else if (material.blend == AgMaterialBlend::Darken) {
        vertexColours ? agBlendDarkenAlpha() : agBlendDarken();
    } else if (faded || vertexColours || binding.alphaLayer || material.transparency > 0) {
        agBlendAlpha();
    } else {
        agBlendOpaque();
        return true;
    }
    return false;
}

void SetColourSources(gfx::LightingState& lighting, bool vertexColours) {
    lighting.colorVertex = vertexColours;
    if (!vertexColours) return;
    lighting.diffuseSource = lighting.ambientSource = gfx::ColorSource::VertexDiffuse;
    lighting.specularSource = lighting.emissiveSource = gfx::ColorSource::Material;
}

gfx::Cull CullMode(const AgMaterialRecord& material, bool mirrored) {
    if (material.twoSided) return gfx::Cull::None;
    return mirrored ? gfx::Cull::Clockwise : gfx::Cull::CounterClockwise;
}

}  // namespace

void agBuildMaterialColours(std::span<gfx::Material> colours, std::span<AgMaterialRecord> materials, AgEnvelopes curves,
                            std::span<const float> frameTimes) {
    for (std::size_t i = 0; i < std::min({colours.size(), materials.size(), frameTimes.size()}); ++i) {
        colours[i] = MaterialColours(materials[i], curves, frameTimes[i]);
    }
}

gfx::TexturePtr AgTextureTable::TextureOf(const AgMaterialLayer& layer) const {
    if (layer.texture < 0 || layer.texture >= std::min(std::ssize(records), std::ssize(handles))) return nullptr;
    return agGetFrameTexture(handles[layer.texture], records[layer.texture]);
}

AgMaterialBinding agBindLayers(const AgMaterialRecord& material, const AgTextureTable& textures) {
    AgMaterialBinding binding;
    binding.material = &material;
    binding.textures = textures;
    binding.base = BindFirst(AgLayerKind::Base, material, textures);
    binding.reflection = BindFirst(AgLayerKind::Reflection, material, textures);
    binding.alphaLayer = agFindTableIndex(material, AgLayerKind::Alpha) >= 0;
    binding.bump = BindFirst(AgLayerKind::Bump, material, textures);
    if (!binding.bump.texture || agSettings().bumpLevel == kBumpLevelOff) binding.bump = {};
    return binding;
}

AgMaterialBinding agBindMaterial(const gfx::Material& colour, const AgMaterialRecord& material,
                                 const AgTextureTable& textures, const AgMaterialUse& use, bool vertexColours) {
    AgMaterialBinding binding = agBindLayers(material, textures);
    binding.colour = colour;
    if (!binding.Visible()) return binding;

    gfx::RenderState& state = agDevice()->State();
    state.cull = CullMode(material, use.mirrored);
    state.alphaTest = {.enabled = true, .compare = gfx::Compare::Greater, .reference = 0};
    SetColourSources(state.lighting, vertexColours);
    if (use.fade > 0) Fade(binding, use.fade);
    const bool opaque = SetBlending(binding, use.fade > 0, vertexColours);

    binding.specular = LengthSquared(Rgb(colour.specular)) > 0;
    // The passes of full shading sum their light in the target, which leaves no way to blend with what was there.
    binding.fullShading = opaque && use.mode == kShaderLevelFull && agSettings().shaderLevel == kShaderLevelFull &&
                          material.emissive.value != 1;
    return binding;
}

void agSetLightingStates(const AgMaterialBinding& binding, std::uint32_t mode) {
    gfx::LightingState& lighting = agDevice()->State().lighting;
    lighting.enabled = true;
    lighting.specular = binding.specular && mode != kShaderLevelFixed;
}
