#include "renderer/post/post_effect.h"

#include <algorithm>
#include <utility>

#include "core/util/debug.h"
#include "renderer/core/immediate.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"
#include "renderer/post/screen_quad.h"
#include "renderer/post/shader_files.h"

namespace {

constexpr gfx::Format kPictureFormat = gfx::Format::A8R8G8B8;
constexpr const char* kMergeTechnique = "MergeTextures_1";
constexpr int kHistoryDivisor = 4;

constexpr std::array<float, 4> kFarBlurDistances = {0.01f, 0.02f, 0.025f, 0.028f};
constexpr std::array<float, 4> kNearBlurDistances = {-0.01f, -0.02f, -0.03f, -0.04f};
constexpr int kHalfAlpha = 128;

/// At this rate and above the after-image has its full strength; below it, the trail would last too long.
constexpr float kAfterimageFramesPerSecond = 30;

constexpr float kZoomSeconds = 2;
constexpr int kZoomCopies = 3;
constexpr float kZoomAlpha = 96, kZoomStep = 0.1f;

constexpr float kRingSeconds = 0.5f, kTravellingRingSeconds = 1;

gfx::Argb WhiteWithAlpha(float alpha) {
    return static_cast<gfx::Argb>(alpha) << 24 | 0xFFFFFF;
}

void CreateMissing(RenderTarget& target, gfx::Format format, int divisor,
                   RenderTargetDepth depth = RenderTargetDepth::None) {
    if (target) return;
    const gfx::Texture& backBuffer = *agDevice()->BackBuffer();
    agCreateRenderTarget(target, {.format = format,
                                  .width = backBuffer.Width() / divisor,
                                  .height = backBuffer.Height() / divisor,
                                  .depthKind = depth});
}

void CopyPicture(const gfx::TexturePtr& picture) {
    const ScopedClamp clamp(*agDevice());
    SetPictureStates(picture, false);
    DrawWholePicture();
}

void CopyPictureInto(const RenderTarget& target, const gfx::TexturePtr& picture) {
    if (!agPushRenderTarget(target)) return;
    CopyPicture(picture);
    agPopRenderTarget();
}

void BlendPicture(const gfx::TexturePtr& picture, const QuadCoords& coords, float alpha) {
    const ScopedClamp clamp(*agDevice());
    SetPictureStates(picture, true);
    DrawTintedQuadAtDepth(coords, 0.5f, WhiteWithAlpha(alpha));
}

Vec4 ToClipSpace(const Vec3& point) {
    return Vec4::From(point, 1) * agState().viewProjection;
}

}  // namespace

bool CheckRenderTargetSupport() {
    return CheckTextureFormat(kPictureFormat, gfx::FormatUse::RenderTarget);
}

void PostEffect::Create() {
    gfx::Device* device = agDevice();
    if (!device) return;
    effect_ = gfx::Effect::Create(*device, {"merge.glsl", {post_glsl::kMerge}}, {kMergeTechnique});
    if (!effect_) DebugOutputF("%s\n", device->LastError().c_str());
}

void PostEffect::Restore() {
    if (!agDevice()) return;
    CreateMissing(sceneTarget_, kPictureFormat, 1, RenderTargetDepth::Surface);
    CreateMissing(historyTarget_, kPictureFormat, kHistoryDivisor);
    for (std::size_t i = 0; i < blurTargets_.size(); ++i) {
        CreateMissing(blurTargets_[i], floatTargets ? gfx::Format::A16B16G16R16F : kPictureFormat, 2 << i);
    }
}

void PostEffect::Invalidate() {
    agReleaseRenderTarget(sceneTarget_);
    agReleaseRenderTarget(historyTarget_);
    std::ranges::for_each(blurTargets_, agReleaseRenderTarget);
}

void PostEffect::Update(float elapsedSeconds, const Vec3& focus) {
    focusPos_ = focus;
    afterimageClock_ += elapsedSeconds;
    if (zoomActive_) zoomTime_ += elapsedSeconds;
    if (afterimageActive_) afterimageTime_ += elapsedSeconds;
    for (ScreenLayer& layer : layers_) layer.time += elapsedSeconds;
    std::erase_if(layers_, [](const ScreenLayer& layer) { return layer.time > layer.lifetime; });
}

void PostEffect::SetRenderTarget0() {
    if (!sceneTargetPushed_) sceneTargetPushed_ = agPushRenderTarget(sceneTarget_);
}

void PostEffect::Render(const gfx::TexturePtr& hdrScene) {
    const bool ready = hdrScene ? effect_ != nullptr : sceneTargetPushed_;
    if (!ready || !std::ranges::all_of(blurTargets_, &RenderTarget::operator bool)) return;
    gfx::Device& device = *agDevice();

    agSetRenderStatePreset();
    for (const RenderTarget& target : blurTargets_) CopyPictureInto(target, hdrScene ? hdrScene : sceneTarget_.colour);

    const Vec4 focus = ToClipSpace(focusPos_);
    if (focus.w == 0) return;
    if (hdrScene) device.SetPixelProgram(effect_->Technique(kMergeTechnique));
    DrawBlurLayers(focus.z / focus.w, kFarBlurDistances, gfx::Compare::LessEqual);
    DrawBlurLayers(focus.z / focus.w, kNearBlurDistances, gfx::Compare::GreaterEqual);
    device.State().depth.compare = gfx::Compare::LessEqual;
    device.SetPixelProgram(nullptr);
}

// The depth buffer picks the pixels: the blurriest copy replaces those furthest from the focus, and each sharper
// one is mixed in half and half from a little nearer to it.
void PostEffect::DrawBlurLayers(float focusDepth, const BlurDistances& distances, gfx::Compare side) {
    const ScopedClamp clamp(*agDevice());
    agDevice()->State().depth.compare = side;
    for (std::size_t i = blurTargets_.size(); i-- > 0;) {
        const bool blended = i + 1 < blurTargets_.size();
        SetPictureStates(blurTargets_[i].colour, blended);
        agSetRenderState(AgRenderStateId::DepthTest, true);
        if (blended) {
            DrawTintedQuadAtDepth({}, focusDepth + distances[i], WhiteWithAlpha(kHalfAlpha));
        } else {
            DrawQuadAtDepth({}, focusDepth + distances[i]);
        }
    }
}

void PostEffect::RenderOverlay() {
    if (!std::exchange(sceneTargetPushed_, false)) return;
    // The depth blur, which would have done this, may have been left out.
    agSetRenderStatePreset();
    if (historyTarget_ && afterimageActive_) DrawAfterimage();
    agPopRenderTarget();

    CopyPictureInto(historyTarget_, sceneTarget_.colour);
    if (historyTarget_ && !layers_.empty()) DrawLayers();

    agSetRenderStatePreset();
    CopyPicture(sceneTarget_.colour);
    if (historyTarget_ && zoomActive_) DrawZoomBurst();
}

void PostEffect::DrawAfterimage() {
    const float frames = kAfterimageFramesPerSecond * std::exchange(afterimageClock_, 0.0f);
    BlendPicture(historyTarget_.colour, {}, kHalfAlpha / std::max(1.0f, frames));
    if (afterimageTime_ > afterimageDuration_) afterimageActive_ = false;
}

void PostEffect::DrawLayers() {
    if (!agPushRenderTarget(sceneTarget_)) return;
    const ScopedClamp clamp(*agDevice());
    SetPictureStates(historyTarget_.colour, true);
    agSetRenderState(AgRenderStateId::DepthTest, true);
    agSetDrawTransform(AgDrawTransform::World, Mat4::Identity());
    std::ranges::for_each(layers_, DrawLayer);
    agPopRenderTarget();
}

void PostEffect::DrawZoomBurst() {
    // The burst ends before it draws. Its strength, the square of the time left, grows again past the end, so a
    // slow frame that carried the time beyond it would draw one more burst (alpha 54 at 3.5 s) before ending it.
    if (zoomTime_ > kZoomSeconds) {
        zoomActive_ = false;
        return;
    }
    const Vec4 clip = ToClipSpace(zoomPos_);
    if (!(clip.w > 0) || std::max({std::abs(clip.x), std::abs(clip.y), std::abs(clip.z)}) > clip.w) return;

    const Vec3 centre = clip.Xyz() / clip.w;
    const float u = 0.5f + 0.5f * centre.x, v = 0.5f - 0.5f * centre.y;
    const float remaining = (kZoomSeconds - zoomTime_) / kZoomSeconds, strength = remaining * remaining;
    const float step = (1 - 0.5f * centre.z) * strength * kZoomStep;
    for (int copy = 1; copy <= kZoomCopies; ++copy) {
        const float cut = copy * step;
        BlendPicture(historyTarget_.colour, {cut * u, cut * v, 1 - cut * (1 - u), 1 - cut * (1 - v)},
                     strength * kZoomAlpha);
    }
}

void PostEffect::Start(const Vec3& position) {
    zoomActive_ = true;
    zoomTime_ = 0;
    zoomPos_ = position;
}

void PostEffect::StartTimed(float seconds) {
    afterimageActive_ = true;
    afterimageTime_ = 0;
    afterimageDuration_ = seconds;
}

void PostEffect::AddLayer(const Vec3& position, float size) {
    layers_.push_back(
        {.startCentre = position, .size = size, .lifetime = kRingSeconds, .kind = ScreenLayerKind::RingAtPoint});
}

void PostEffect::AddQuadLayer(const Vec3& startCentre, const Vec3& startAxis, const Vec3& endCentre,
                              const Vec3& endAxis) {
    layers_.push_back({.startCentre = startCentre,
                       .startAxis = startAxis,
                       .endCentre = endCentre,
                       .endAxis = endAxis,
                       .lifetime = kTravellingRingSeconds,
                       .kind = ScreenLayerKind::TravellingRings});
}
