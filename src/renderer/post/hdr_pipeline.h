#pragma once

#include <memory>

#include "platform/gfx/effect.h"
#include "renderer/post/glare_defs.h"
#include "renderer/post/hdr_targets.h"
#include "renderer/post/sampling_kernels.h"
#include "renderer/post/screen_quad.h"

/// Catches the scene in a floating-point target and makes the picture from it: the eye adapts to the average
/// luminance, and what is then too bright spreads into a bloom and into streaks.
///
/// With the device: CreateEffect, Restore ... Invalidate, DeleteEffect. In each frame: SetToneMapParams in the update,
/// Begin before the scene and End after it. While the effect or a target is missing, the scene is drawn as if
/// there were no pipeline.
class HdrPipeline {
public:
    float middleGray = 0.5f;  ///< The key value: what the adapted luminance is shown as.
    bool toneMapOn = true;
    bool blueShiftOn = false;

    /// Back to a new pipeline.
    void Init() { *this = HdrPipeline(); }
    void Free() { glare_ = {}; }

    /// Whether the device can draw into, filter and blend the scene's format.
    static bool CheckFormats();

    void CreateEffect();
    void DeleteEffect() { effect_.reset(); }

    /// Makes the targets for the back buffer's size; the eye then starts from darkness. False when that fails.
    bool Restore();
    void Invalidate();

    /// Lets the eye's time pass. It adapts at the next `End`.
    void SetToneMapParams(float elapsedSeconds);

    /// Replaces the colour target by the scene's and keeps the depth target.
    void Begin();
    /// Draws the picture into the colour target that `Begin` replaced.
    void End();

    /// What the scene is drawn into, between `Begin` and `End`; otherwise null.
    gfx::TexturePtr SceneTex() const { return savedTarget_ ? targets_->sceneTex : nullptr; }
    const std::optional<HdrTargets>& Targets() const { return targets_; }

private:
    struct Source {
        gfx::TexturePtr texture;
        gfx::Filter filter = gfx::Filter::Point;
    };

    /// One quad of one technique.
    struct Pass {
        std::string technique;
        gfx::TexturePtr target;
        std::vector<Source> sources;
        SampleKernel kernel;
        QuadCoords coords;
        bool keepBorder = false;
        std::optional<gfx::Rect> area;  ///< Where the quad lies in the target, when not over all of it.
    };

    void Run(const Pass& pass);

    void ScaleSceneDown();
    void MeasureLuminance();
    void AdaptLuminance();
    void KeepBrightParts();
    void MakeStarSource();
    void MakeBloomSource();
    void BloomPass();
    void StarPass();
    void SetStarLines(std::span<const SampleKernel> kernels, int firstSlot, float share);
    void ComposePicture();

    std::unique_ptr<gfx::Effect> effect_;
    gfx::Format lumFormat_ = gfx::Format::R16F;
    std::optional<HdrTargets> targets_;
    GlareDef glare_;
    gfx::TexturePtr savedTarget_;
    bool adaptPending_ = true;
    float adaptSeconds_ = 0;
};
