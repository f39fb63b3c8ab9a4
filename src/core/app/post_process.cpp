#include "core/app/post_process.h"

#include "renderer/core/frame.h"

void PostProcess::Create(const GraphicsQuality& quality, bool shadows, bool& presentAfterDraw) {
    auto targets = std::make_unique<OffscreenTargets>();
    targets->sizeMode = quality.shadowSize;
    targets->floatMap = quality.shadowDepthMap;

    on = {shadows, quality.hdr, quality.postEffects};
    supported_.shadows = targets->IsSupported();
    SwitchOffUnsupported();

    if (on.shadows) shadows_ = std::move(targets);
    if (on.hdr) {
        hdr_ = std::make_unique<HdrPipeline>();
        hdr_->CreateEffect();
        if (keyValue_) hdr_->middleGray = *keyValue_;
    }
    if (on.effects) {
        effects_ = std::make_unique<PostEffect>();
        effects_->floatTargets = on.hdr;
        effects_->Create();
    }
    sync_.Init(presentAfterDraw);
}

void PostProcess::SetKeyValue(float value) {
    keyValue_ = value;
    if (hdr_) hdr_->middleGray = value;
}

void PostProcess::SwitchOffUnsupported() {
    if (shadows_) supported_.shadows = shadows_->IsSupported();
    supported_.hdr = HdrPipeline::CheckFormats();
    supported_.effects = CheckRenderTargetSupport();
    on = {on.shadows && supported_.shadows, on.hdr && supported_.hdr, on.effects && supported_.effects};
}

void PostProcess::Restore() {
    if (shadows_) shadows_->Restore();
    if (hdr_) hdr_->Restore();
    if (effects_) effects_->Restore();
    SwitchOffUnsupported();
}

void PostProcess::Invalidate() {
    if (shadows_) shadows_->Invalidate();
    if (hdr_) hdr_->Invalidate();
    if (effects_) effects_->Invalidate();
    sync_.Destroy();
}

void PostProcess::Delete() {
    shadows_.reset();
    hdr_.reset();
    effects_.reset();
    sync_.Release();
}

void PostProcess::BeginPicture() {
    if (PostEffect* effects = RunningEffects()) {
        agClearFrame();
        effects->SetRenderTarget0();
    }
    if (HdrPipeline* hdr = RunningHdr()) hdr->Begin();
    agClearFrame();
}

void PostProcess::EndPicture() {
    PostEffect* effects = RunningEffects();
    HdrPipeline* hdr = RunningHdr();
    if (effects) effects->Render(hdr ? hdr->SceneTex() : nullptr);
    if (hdr) hdr->End();
    if (effects) effects->RenderOverlay();
}
