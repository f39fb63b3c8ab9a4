#include "renderer/draw/lit_passes.h"

#include <algorithm>
#include <cmath>
#include "renderer/core/colours.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/layer_drawing.h"
#include "renderer/draw/lookup_textures.h"
#include "renderer/draw/pass_state.h"
#include "renderer/draw/stage_setup.h"
#include "renderer/shaders/registers.h"

using namespace vertex_register;

namespace {

static_assert(AgLightEnvironment::kMaxLights == AgShaderSet::kMaxLights);

constexpr Vec3 kWhite{1, 1, 1};

Vec4 Reflectance(const AgLitPart& part, AgLightTerm term) {
    return Rgba(term == AgLightTerm::Diffuse ? part.binding.colour.diffuse : part.binding.colour.specular);
}

Vec4 PlusEmissive(const AgLitPart& part, const Vec3& light) {
    return Vec4::From(light + Rgb(part.binding.colour.emissive), 1);
}

float ReflectionAlpha(const AgLitPart& part) {
    return part.binding.colour.diffuse.a * part.binding.material->reflection;
}

void SetVector(int index, const Vec3& v) {
    agSetVertexConstant(index, Vec4::From(v, 1));
}

void DrawWithPixelProgram(const AgLitPart& part, const gfx::PixelProgramPtr& program) {
    agSetPixelShader(program);
    part.context.Draw();
    agSetPixelShader(nullptr);
}

/// The vertex colour, shaped by the base texture's alpha.
void DrawCutOut(const AgLitPart& part) {
    agSetStage(0, combine::kDiffuse, combine::kTextureTimesDiffuse);
    agEndStagesAt(1);
    agSetLayerTexture(0, part.binding.base);
    part.context.BindCoordinates(1, part.binding.base);
    part.context.Draw();
}

/// Stages 0 to 2 and the streams of the bump programs.
void BindBumpInputs(const AgLitPart& part, const gfx::TexturePtr& cube) {
    agSetLayerTexture(0, part.binding.bump);
    agSetClampedTexture(1, cube);
    if (part.binding.base) {
        agSetLayerTexture(2, part.binding.base);
    } else {
        agSetClampedTexture(2, agLookupTextures().whiteTexture);
    }
    part.context.BindBumpStreams(part.binding);
}

/// Vertex colours end at 1, so a high-range light sends its hue that way and its strength to the pixel program.
void SetLightConstants(const AgLitPart& part, const AgShaderLight& light, AgLightTerm term) {
    const AgLightEnvironment& environment = part.environment;
    const bool highRange = agPassState().hdrMode;
    agSetVertexConstant(kColour, Reflectance(part, term));
    SetVector(kLight, environment.Current(light.position));
    SetVector(kLightColour, highRange ? light.unitColour : light.colour);
    SetVector(kEye, environment.Current(environment.eye));
    SetVector(kAttenuation, light.attenuation);
    agSetPixelConstant(pixel_register::kLightStrength, {highRange ? light.peak : 1, 0, 0, 0});
    agSetClampedTexture(3, agLookupTextures().specularRamp);
}

/// Returns the lights' strengths; see SetLightConstants.
Vec3 SetMergedLights(const AgLightEnvironment& environment) {
    const bool highRange = agPassState().hdrMode;
    Vec3 strengths;
    int next = kMergedLights;
    for (int i = 0; i < environment.lightCount; ++i) {
        const AgShaderLight& light = environment.lights[i];
        SetVector(next++, environment.Current(light.position));
        SetVector(next++, highRange ? light.unitColour : light.colour);
        SetVector(next++, light.attenuation);
        strengths[i] = highRange ? light.peak : 1;
    }
    return strengths;
}

float BrightestInTarget() {
    constexpr float kLargestHalf = 65504;
    return agDevice()->RenderTarget()->GetFormat() == gfx::Format::A16B16G16R16F ? kLargestHalf : 1;
}

/// True when the matrix turns and scales alike in every direction, so that it keeps the angles between directions.
bool KeepsAngles(const Mat4& m) {
    const Vec3 x = m.rows[0].Xyz(), y = m.rows[1].Xyz(), z = m.rows[2].Xyz();
    const float scale = LengthSquared(x);
    const float tolerance = 1e-5f * scale;
    return std::abs(LengthSquared(y) - scale) <= tolerance && std::abs(LengthSquared(z) - scale) <= tolerance &&
           std::abs(Dot(x, y)) <= tolerance && std::abs(Dot(x, z)) <= tolerance && std::abs(Dot(y, z)) <= tolerance;
}

const AgSkyMap* FirstActiveSkyMap() {
    const auto found = std::ranges::find_if(agPassState().skyMaps, agSkyMapActive);
    return found != agPassState().skyMaps.end() ? &*found : nullptr;
}

void DrawBumpCube(const AgLitPart& part, const gfx::TexturePtr& cube, const Vec4& tint, AgLightTerm term) {
    if (!part.binding.bump || !cube) return;
    part.context.UseProgram(AgVertexSlot::BumpReflect);
    part.environment.transforms.agUploadWorldMatrix();
    SetVector(kColour, kWhite);
    SetVector(kToViewer, part.environment.toViewer.world);
    agSetPixelConstant(pixel_register::kSkyTint, tint);
    BindBumpInputs(part, cube);
    const AgShaderSet& programs = agShaderSet();
    DrawWithPixelProgram(part, term == AgLightTerm::Diffuse ? programs.bumpReflect : programs.bumpReflectSpecular);
}

}  // namespace

void agPassAmbient(const AgLitPart& part) {
    part.context.UseColourProgram(PlusEmissive(part, part.environment.ambientColour));
    DrawCutOut(part);
}

void agPassImageLight(const AgLitPart& part, const AgSkyMap& sky, AgLightTerm term) {
    if (!sky.diffuseCube) return;
    part.context.UseProgram(term == AgLightTerm::Diffuse ? AgVertexSlot::ImageDiffuse : AgVertexSlot::ImageSpecular);
    part.environment.transforms.agUploadWorldMatrix();
    agSetVertexConstant(kColour, sky.weight * Reflectance(part, term));
    SetVector(kToViewer, part.environment.toViewer.world);

    agSetStage(0, combine::kTextureTimesDiffuse, combine::kTextureTimesDiffuse);
    agSetClampedTexture(0, sky.diffuseCube);
    if (part.binding.base) {
        agSetStage(1, combine::kCurrent, combine::kTexture);
        agSetLayerTexture(1, part.binding.base);
    }
    agEndStagesAt(part.binding.base ? 2 : 1);
    part.context.BindCoordinates(1, part.binding.base);
    part.context.Draw();
}

void agPassPixelLight(const AgLitPart& part, const AgShaderLight& light, AgLightTerm term) {
    using enum AgVertexSlot;
    const bool diffuse = term == AgLightTerm::Diffuse;
    const AgVertexSlot specularSlot = part.context.VertexColour() ? PixelSpecularColoured : PixelSpecular;
    part.context.UseProgram(diffuse ? PixelDiffuse : specularSlot);
    SetLightConstants(part, light, term);

    agSetClampedTexture(0, agLookupTextures().normalisationCube);
    agSetClampedTexture(1, agLookupTextures().normalisationCube);
    agSetLayerTexture(2, part.binding.base);
    part.context.BindCoordinates(1, part.binding.base);
    DrawWithPixelProgram(part, diffuse ? agShaderSet().bumpDiffuseFixed : agShaderSet().bumpSpecularFixed);
}

void agPassBumpHemisphere(const AgLitPart& part) {
    if (!part.binding.bump) return;
    const AgLightEnvironment& environment = part.environment;
    part.context.UseProgram(AgVertexSlot::BumpHemisphere);
    SetVector(kUp, environment.Current(environment.up));
    agSetVertexConstant(kSkyColour, PlusEmissive(part, environment.ambientColour));
    agSetVertexConstant(kGroundColour, PlusEmissive(part, environment.groundColour));
    BindBumpInputs(part, agLookupTextures().normalisationCube);
    DrawWithPixelProgram(part, agShaderSet().hemisphere);
}

void agPassBumpSkyLight(const AgLitPart& part, const AgSkyMap& sky, AgLightTerm term) {
    const gfx::TexturePtr& cube = term == AgLightTerm::Diffuse ? sky.diffuseCube : sky.reflectionCube;
    DrawBumpCube(part, cube, sky.weight * Reflectance(part, term), term);
}

void agPassBumpLight(const AgLitPart& part, const AgShaderLight& light, AgLightTerm term) {
    if (!part.binding.bump) return;
    using enum AgVertexSlot;
    const bool diffuse = term == AgLightTerm::Diffuse;
    const AgVertexSlot specularSlot = part.context.VertexColour() ? BumpSpecularColoured : BumpSpecular;
    part.context.UseProgram(diffuse ? BumpDiffuse : specularSlot);
    SetLightConstants(part, light, term);
    BindBumpInputs(part, agLookupTextures().normalisationCube);
    DrawWithPixelProgram(part, diffuse ? agShaderSet().bumpDiffuse : agShaderSet().bumpSpecular);
}

void agPassBaseLayers(const AgLitPart& part) {
    part.context.UseColourProgram(Rgba(part.binding.colour.diffuse));
    agDrawLayers(part.context, part.binding);
}

void agPassFlat(const AgLitPart& part) {
    part.context.UseColourProgram(PlusEmissive(part, part.environment.ambientColour));
    agDrawLayers(part.context, part.binding);
}

void agPassReflection(const AgLitPart& part) {
    part.context.UseProgram(AgVertexSlot::SphereMap);
    part.environment.transforms.agUploadViewMatrix();
    agUploadMatrix(kTextureMatrix, kSphereMapMatrix);
    agSetVertexConstant(kColour, Vec4::From(kWhite, ReflectionAlpha(part)));

    agSetStage(0, combine::kTextureTimesCurrent, combine::kTextureTimesDiffuse);
    agEndStagesAt(1);
    agSetLayerTexture(0, part.binding.reflection);
    part.context.Draw();
}

void agPassReflectionFixed(const AgLitPart& part) {
    part.context.UseFixedVertexStage();
    agInitMaterial(agDevice()->State().material, 1, 1, 1, ReflectionAlpha(part));

    gfx::TextureStage& stage = agSetStage(0, combine::kTextureTimesDiffuse, combine::kTextureTimesDiffuse);
    stage.coordSource = gfx::CoordSource::CameraSpaceNormal;
    stage.transformCoords = true;
    stage.transform = kSphereMapMatrix;
    agEndStagesAt(1);
    agSetLayerTexture(0, part.binding.reflection);
    part.context.Draw();
}

void agPassBumpReflect(const AgLitPart& part, const AgSkyMap& sky) {
    DrawBumpCube(part, sky.reflectionCube, Vec4::From(kWhite, ReflectionAlpha(part)), AgLightTerm::Specular);
}

void agPassFog(const AgLitPart& part) {
    part.context.UseProgram(part.context.VertexColour() ? AgVertexSlot::FogColoured : AgVertexSlot::Fog);
    agSetVertexConstant(kColour, part.environment.fogColour);
    agSetVertexConstant(kFogRange, part.environment.fogRange);
    DrawCutOut(part);
}

bool agCanMergePasses(const AgLitPart& part) {
    return agSettings().mergePasses && agHasOnlyBaseColour(part.binding) &&
           std::ranges::count_if(agPassState().skyMaps, agSkyMapActive) <= 1;
}

bool agMergesReflection(const AgLitPart& part) {
    return part.binding.reflection && !part.binding.bump;
}

bool agMergesHighlights(const AgLitPart& part) {
    const AgMaterialBinding& binding = part.binding;
    // A bump-mapped part's up vector is found from the world's, which takes a matrix that keeps the angles.
    return binding.specular && !binding.reflection && part.environment.lightCount <= AgShaderSet::kMaxGlossyLights &&
           (!binding.bump || KeepsAngles(part.environment.transforms.ToWorld()));
}

void agPassMerged(const AgLitPart& part, bool withFog) {
    const auto& [context, binding, environment] = part;
    const AgSkyMap* sky = FirstActiveSkyMap();
    const Vec4 diffuse = Reflectance(part, AgLightTerm::Diffuse);
    const bool mirror = agMergesReflection(part);
    const bool glossy = agMergesHighlights(part);
    const Vec4 specular = Reflectance(part, AgLightTerm::Specular);
    // As in agPassHighlights.
    const gfx::TexturePtr* highlightCube = sky ? binding.bump ? &sky->reflectionCube : &sky->diffuseCube : nullptr;
    const bool skyShown = glossy && highlightCube && *highlightCube;

    using enum AgVertexSlot;
    const AgVertexSlot glossySlot = binding.bump ? MergedGlossyBump : MergedGlossy;
    context.UseProgram(glossy ? glossySlot : binding.bump ? MergedBump : mirror ? MergedMirror : Merged);
    environment.transforms.agUploadWorldMatrix();
    if (mirror) agUploadMatrix(kMirrorView, environment.transforms.ToWorld() * agState().view);
    if (glossy) {
        agSetVertexConstant(kGlossySpecular, specular);
        SetVector(kGlossyToViewer, environment.toViewer.world);
        SetVector(kGlossyEye, environment.Current(environment.eye));
    }
    agSetVertexConstant(kColour, diffuse);
    agSetVertexConstant(kFogRange, environment.fogRange);
    SetVector(kMergedUp, environment.Current(environment.up));
    const Vec3 strengths = SetMergedLights(environment);

    // In the order of pixel_merged.glsl; MergedGlossy also reads the fourth components of the second to fifth.
    std::array constants{Vec4::From(strengths, BrightestInTarget()),
                         sky ? sky->weight * diffuse : Vec4{},
                         PlusEmissive(part, environment.ambientColour),
                         PlusEmissive(part, environment.groundColour),
                         diffuse,
                         withFog ? environment.fogColour : Vec4{},
                         Vec4{ReflectionAlpha(part), 0, 0, 0},
                         Vec4{}};
    if (glossy) {
        constants[1].w = environment.up.world.x;
        constants[2].w = skyShown ? 1.0f : 0.0f;
        constants[3].w = environment.up.world.y;
        constants[4].w = environment.up.world.z;
        constants[6] = Vec4::From(environment.toViewer.world, specular.w);
        constants[7] = skyShown ? sky->weight * specular : Vec4{};
    }
    agSetPixelConstants(0, constants);
    agSetLayerTexture(0, mirror ? binding.reflection : binding.bump);
    agSetClampedTexture(1, sky ? sky->diffuseCube : nullptr);
    agSetLayerTexture(2, binding.base);
    binding.bump ? context.BindBumpStreams(binding) : context.BindCoordinates(1, binding.base);

    const AgShaderSet& programs = agShaderSet();
    if (glossy) {
        agSetClampedTexture(3, agLookupTextures().specularRamp);
        agSetClampedTexture(4, agLookupTextures().normalisationCube);
        if (binding.bump) agSetClampedTexture(5, skyShown ? *highlightCube : nullptr);
        DrawWithPixelProgram(
            part, (binding.bump ? programs.mergedGlossyBump : programs.mergedGlossy)[environment.lightCount]);
        agDevice()->SetTexture(4, nullptr);
        agDevice()->SetTexture(5, nullptr);
        return;
    }
    const auto& byLights = binding.bump ? programs.mergedBump : mirror ? programs.mergedMirror : programs.merged;
    if (!mirror) return DrawWithPixelProgram(part, byLights[environment.lightCount]);

    // The program lays the sphere map over what was there where the base is cut out; see pixel_merged.glsl.
    gfx::RenderState& state = agDevice()->State();
    const gfx::AlphaTestState alphaTestBefore = state.alphaTest;
    const gfx::BlendState blendBefore = state.blend;
    agBlendOver();
    state.alphaTest.enabled = false;
    DrawWithPixelProgram(part, byLights[environment.lightCount]);
    state.alphaTest = alphaTestBefore;
    state.blend = blendBefore;
}

bool agCanMergeHighlights() {
    return agSettings().mergePasses && std::ranges::count_if(agPassState().skyMaps, agSkyMapActive) <= 1;
}

bool agCanFogHighlights() {
    return BrightestInTarget() > 1;
}

void agPassHighlights(const AgLitPart& part, bool withFog) {
    const auto& [context, binding, environment] = part;
    const AgSkyMap* sky = FirstActiveSkyMap();
    const Vec4 specular = Reflectance(part, AgLightTerm::Specular);
    // The sky's highlight is looked up in its diffuse cube on a smooth part, and mirrored from its reflection cube in
    // the bumps.
    const gfx::TexturePtr* cube = sky ? binding.bump ? &sky->reflectionCube : &sky->diffuseCube : nullptr;
    const bool skyShown = cube && *cube;

    context.UseProgram(binding.bump ? AgVertexSlot::HighlightsBump : AgVertexSlot::Highlights);
    environment.transforms.agUploadWorldMatrix();
    agSetVertexConstant(kColour, specular);
    SetVector(kToViewer, environment.toViewer.world);
    SetVector(kHighlightEye, environment.Current(environment.eye));
    agSetVertexConstant(kHighlightFogRange, environment.fogRange);
    const Vec3 strengths = SetMergedLights(environment);

    // In the order of pixel_merged.glsl.
    agSetPixelConstants(0, std::array{Vec4::From(strengths, 0), skyShown ? sky->weight * specular : Vec4{},
                                      Vec4{skyShown ? 1.0f : 0.0f, 0, 0, 0}, withFog ? environment.fogColour : Vec4{}});
    agSetLayerTexture(0, binding.bump);
    agSetClampedTexture(1, skyShown ? *cube : nullptr);
    if (binding.bump && !binding.base) {
        agSetClampedTexture(2, agLookupTextures().whiteTexture);
    } else {
        agSetLayerTexture(2, binding.base);
    }
    agSetClampedTexture(3, agLookupTextures().specularRamp);
    agSetClampedTexture(4, agLookupTextures().normalisationCube);
    binding.bump ? context.BindBumpStreams(binding) : context.BindCoordinates(1, binding.base);

    // The program does the alpha test itself, since its alpha is the fog's.
    gfx::AlphaTestState& alphaTest = agDevice()->State().alphaTest;
    const gfx::AlphaTestState alphaTestBefore = alphaTest;
    if (withFog) {
        agBlendOver();
        alphaTest.enabled = false;
    } else {
        agBlendAdd();
    }
    const AgShaderSet& programs = agShaderSet();
    DrawWithPixelProgram(part, (binding.bump ? programs.highlightsBump : programs.highlights)[environment.lightCount]);
    agDevice()->SetTexture(4, nullptr);
    alphaTest = alphaTestBefore;
}

void agPassFixed(const AgLitPart& part) {
    part.context.UseFixedVertexStage();
    agDevice()->State().material = part.binding.colour;
    agDrawLayersFixed(part.context, part.binding);
}

void agPassSkinnedVertexLit(const AgLitPart& part) {
    const AgLightEnvironment& environment = part.environment;
    const gfx::Material& colour = part.binding.colour;
    part.context.UseProgram(part.binding.specular ? AgVertexSlot::VertexLitSpecular : AgVertexSlot::VertexLit);
    agSetVertexConstant(kVertexFogRange, environment.fogRange);
    agSetVertexConstant(kColour, Rgba(colour.diffuse));
    agSetVertexConstant(kVertexSpecular, Vec4::From(Rgb(colour.specular), colour.power));
    SetVector(kVertexAmbient, environment.ambientColour);
    SetVector(kVertexToViewer, environment.Current(environment.toViewer));

    // These programs take each light as a unit direction with the colour that arrives at the model, whatever the
    // shader level. The far point that stands for a directional light in the pixel passes would be read here as a
    // direction 10,000 long, and saturate every part that the full level draws this way. The lights beyond the count
    // are black.
    int next = kVertexLights;
    for (const AgShaderLight& light : environment.lights) {
        SetVector(next++, environment.Current(light.direction));
        SetVector(next++, light.arrivingColour);
    }
    agDrawLayers(part.context, part.binding);
}
