#include "renderer/post/offscreen_targets.h"

#include <algorithm>
#include <cmath>

#include "renderer/core/render_states.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/shadow_projection.h"
#include "renderer/objects/model_instance.h"
#include "renderer/post/screen_quad.h"
#include "renderer/post/shader_files.h"
#include "renderer/shaders/shader_objects.h"

namespace {

/// In radii of the region: the window of a point light's camera at its near plane, and its far plane.
constexpr float kPointLightWindow = 1.52f, kPointLightReach = 21;

/// In the map's depth range; it keeps a surface from shadowing itself.
constexpr float kDepthBias = -0.002f;
constexpr int kDepthTapCount = 4;

int MapSize(ShadowSizeMode mode) {
    switch (mode) {
        case ShadowSizeMode::Small: return 512;
        case ShadowSizeMode::Medium: return 1024;
        default: return 2048;
    }
}

/// From the light's clip space to the map's texel centres and its 24-bit depths.
Mat4 ClipToMap(int mapSize) {
    constexpr float kLargestDepth = 16777215;
    const float centre = 0.5f + 0.5f / mapSize;
    return Mat4::Scaling({0.5f, -0.5f, kLargestDepth}) *
           Mat4::Translation({centre, centre, kDepthBias * kLargestDepth});
}

void DrawModels(OffscreenTargets::Models models, const SpecialPassDescriptor& pass) {
    for (AgModel* model : models) {
        if (model) agDrawInstancePass(model, pass);
    }
}

}  // namespace

bool OffscreenTargets::IsSupported() const {
    return CheckTextureFormat(MapFormat(), gfx::FormatUse::RenderTarget);
}

void OffscreenTargets::Restore() {
    if (!agDevice()) return;
    const gfx::Texture& backBuffer = *agDevice()->BackBuffer();
    const int divisor = sizeMode == ShadowSizeMode::Small || sizeMode == ShadowSizeMode::Medium ? 2 : 1;
    const int width = backBuffer.Width() / divisor, height = backBuffer.Height() / divisor;
    if (!maskTarget_)
        agCreateRenderTarget(maskTarget_, {.width = width, .height = height, .depthKind = RenderTargetDepth::Surface});
    if (!blurTarget_ && floatMap) agCreateRenderTarget(blurTarget_, {.width = width, .height = height});
    if (floatMap) agCompilePixelProgram(*agDevice(), {"soften.glsl", {post_glsl::kSoften}}, softening_);
    if (shadowMap_) return;

    const RenderTargetDepth depth =
        !floatMap ? RenderTargetDepth::None : (separateDepth ? RenderTargetDepth::Surface : RenderTargetDepth::Texture);
    const int size = MapSize(sizeMode);
    agCreateRenderTarget(shadowMap_, {.format = MapFormat(), .width = size, .height = size, .depthKind = depth});
}

void OffscreenTargets::Invalidate() {
    agReleaseRenderTarget(shadowMap_);
    agReleaseRenderTarget(maskTarget_);
    agReleaseRenderTarget(blurTarget_);
    agReleasePixelProgram(softening_);
}

void OffscreenTargets::RenderPass(Models receivers, Models casters, const ShadowParams& params) {
    if (receivers.empty() || !receivers.front()) return;
    if (!agDevice() || !shadowMap_ || !maskTarget_ || (floatMap && !(blurTarget_ && softening_))) return;
    const std::optional<ShadowRegion> region = PlaceShadowRegion(params, *receivers.front());
    const std::optional<LightCamera> light = region ? FitLightCamera(*region, params) : std::nullopt;
    if (!light) return;

    agSetRenderStatePreset();
    const SpecialPassDescriptor casterPass = DrawShadowMap(casters, *light);

    agPushRenderTarget(maskTarget_);
    BeginMask(receivers, casters);
    ProjectOntoReceivers(receivers, casterPass);
    agPopRenderTarget();

    agSetRenderStatePreset();
    const ScopedClamp clamp(*agDevice());
    if (!floatMap) return MultiplyOntoScene(maskTarget_.colour);
    if (TextureRect(*maskTarget_.colour) == TextureRect(*agDevice()->RenderTarget())) return MultiplySoftenedMask();
    SoftenMask();
    MultiplyOntoScene(blurTarget_.colour);
}

std::optional<OffscreenTargets::LightCamera> OffscreenTargets::FitLightCamera(const ShadowRegion& region,
                                                                              const ShadowParams& params) {
    const bool pointLight = params.dropType != ShadowDropType::Directional;
    const Vec3 light = pointLight ? params.lightVector : Normalized(params.lightVector);
    if (!pointLight && light == Vec3{}) return std::nullopt;

    const float window = kPointLightWindow * region.radius, diameter = 2 * region.radius;
    const auto fit = agShadowTextureMatrix(region.centre, light, region.radius, window, window, pointLight);
    if (!fit) return std::nullopt;
    if (!pointLight) return LightCamera{fit->view, {diameter, diameter, 0, diameter}, -light, kDepthBias};

    // Under perspective the programs write z / sqrt(w), which grows by about 1 / sqrt(distance) for each unit of
    // length instead of 1 / diameter. The bias is to stand for the same length as a directional light's: taken as it
    // is, it would be a far shorter one, and wide receivers, whose depths are interpolated between their corners,
    // would shadow themselves in broad bands.
    const float distance = Length(light - region.centre);
    return LightCamera{.view = fit->view,
                       .projection = {window, window, fit->size, kPointLightReach * region.radius},
                       .lightDirection = -light,
                       .depthBias = kDepthBias * diameter / std::sqrt(distance)};
}

void OffscreenTargets::ClearShadowMap() {
    floatMap ? agClearTargetAndDepth() : agClearTarget();
}

SpecialPassDescriptor OffscreenTargets::DrawShadowMap(Models casters, const LightCamera& light) {
    agPushRenderTarget(shadowMap_);
    ClearShadowMap();
    agSetRenderState(AgRenderStateId::DepthTest, floatMap);
    agSetRenderState(AgRenderStateId::DepthWrite, floatMap);
    agSetRenderState(AgRenderStateId::AlphaTest, false);
    agSetRenderState(AgRenderStateId::AlphaBlend, false);
    agSetRenderState(AgRenderStateId::ShadeMode, true);
    agSetRenderState(AgRenderStateId::CullMode, false);
    agSetTexture(nullptr);
    agDevice()->State().lighting.enabled = false;

    const auto [width, height, nearZ, farZ] = light.projection;
    agPushProjection(width, height, nearZ, farZ);
    agPushViewMatrix(light.view);
    const AgSpecialKind floatMapKind = separateDepth ? AgSpecialKind::Depth : AgSpecialKind::Plain;
    const SpecialPassDescriptor pass{.kind = floatMap ? floatMapKind : AgSpecialKind::FlatColour,
                                     .extraMatrix = agState().viewProjection,
                                     .lightDirection = light.lightDirection,
                                     .depthBias = light.depthBias};
    // Receivers beyond the map sample its edge. The projector pass would stretch whatever lies on the edge over all of
    // them, as a shadow out to the horizon, so that map keeps its edge empty. The receive program of depths written as
    // colour counts everything beyond the map as lit.
    if (!DepthsAsColour()) agDevice()->State().scissor = {true, InsideBorder(*shadowMap_.colour)};
    DrawModels(casters, pass);

    agDevice()->State().scissor.enabled = false;
    agPopRenderTarget();
    agPopProjection();
    agPopViewMatrix();
    return pass;
}

// White, with the camera's depths of everything that can hide a receiver. Receivers of a depth map lay down their
// own depths as they are shaded, each nearer one replacing what lies behind it.
void OffscreenTargets::BeginMask(Models receivers, Models casters) {
    agDevice()->Clear({.color = 0xFFFFFFFF, .depth = 1.0f, .stencil = 0});
    agSetRenderState(AgRenderStateId::DepthTest, true);
    agSetRenderState(AgRenderStateId::DepthWrite, true);
    agSetRenderState(AgRenderStateId::CullMode, true);
    agSetMaterial({});
    agSetTexture(nullptr);
    agDevice()->SetPixelProgram(nullptr);

    if (DepthsAsColour()) return;
    const SpecialPassDescriptor flatColour{.kind = AgSpecialKind::FlatColour};
    DrawModels(receivers, flatColour);
    if (!floatMap) DrawModels(casters, flatColour);
}

// With s the strength, a depth map gives mask x (lit x (1 - s) + s) and a silhouette mask x (1 - covered x (1 - s)).
void OffscreenTargets::ProjectOntoReceivers(Models receivers, SpecialPassDescriptor pass) {
    using enum gfx::BlendFactor;
    gfx::Device& device = *agDevice();
    device.State().blend =
        floatMap ? gfx::BlendState{true, DestColor, SrcAlpha} : gfx::BlendState{true, Zero, InvSrcColor};
    const float lost = 1 - shadowStrength;
    agSetMaterial({.colour = {lost, lost, lost, shadowStrength}});
    agSetRenderState(AgRenderStateId::TextureCombine, AgTextureCombine::ModulateVertexAlpha);

    for (int stage = 0; stage < (DepthsAsColour() ? kDepthTapCount : 1); ++stage) {
        device.SetTexture(stage, floatMap && !separateDepth ? shadowMap_.depth : shadowMap_.colour);
        device.State().samplers[stage].SetFilter(gfx::Filter::Linear);
        device.State().samplers[stage].SetAddress(gfx::Address::Clamp);
    }

    pass.variant = AgSpecialVariant::Projected;
    if (DepthsAsColour()) {
        device.State().blend.enabled = false;
        pass.ontoWhite = true;
        pass.tapOffsetU = pass.tapOffsetV = 0.5f / shadowMap_.width;
    } else {
        pass.extraMatrix = pass.extraMatrix * ClipToMap(shadowMap_.width);
    }
    device.State().stages[0].projected = true;
    DrawModels(receivers, pass);
    device.State().stages[0].projected = false;
}

void OffscreenTargets::SoftenMask() {
    agPushRenderTarget(blurTarget_);
    SetPictureStates(maskTarget_.colour, false);
    agSetPixelShader(softening_);
    DrawFullScreenQuad();
    agSetPixelShader(nullptr);
    agPopRenderTarget();
}

void OffscreenTargets::MultiplyOntoScene(const gfx::TexturePtr& mask) {
    SetPictureStates(mask, true);
    agSetRenderState(AgRenderStateId::TextureCombine, AgTextureCombine::Texture);
    agBlendMultiply();
    DrawWholePicture();
}

// Texel for pixel, the softened mask needs no target of its own: the program rounds it as that target would.
void OffscreenTargets::MultiplySoftenedMask() {
    SetPictureStates(maskTarget_.colour, true);
    agBlendMultiply();
    agSetPixelShader(softening_);
    DrawFullScreenQuad();
    agSetPixelShader(nullptr);
}
