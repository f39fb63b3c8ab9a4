#pragma once

#include <memory>
#include <optional>

#include "core/app/graphics_quality.h"
#include "renderer/post/frame_sync_query.h"
#include "renderer/post/hdr_pipeline.h"
#include "renderer/post/post_effect.h"

struct PostProcessFeatures {
    bool shadows = false;
    bool hdr = false;
    bool effects = false;
};

/// The passes that a frame goes through besides its scene. They live as long as the device does.
class PostProcess {
public:
    /// Set from the settings with every new device, which makes only the passes that are on then. A pass runs while it
    /// is on and exists.
    PostProcessFeatures on;
    /// What the device could do, whether or not it is asked for.
    const PostProcessFeatures& Supported() const { return supported_; }

    /// Null for a pass that was not made.
    OffscreenTargets* Shadows() const { return shadows_.get(); }
    HdrPipeline* Hdr() const { return hdr_.get(); }
    PostEffect* Effects() const { return effects_.get(); }
    /// Null also for one that is switched off.
    OffscreenTargets* RunningShadows() const { return on.shadows ? Shadows() : nullptr; }
    HdrPipeline* RunningHdr() const { return on.hdr ? Hdr() : nullptr; }
    PostEffect* RunningEffects() const { return on.effects ? Effects() : nullptr; }

    /// For the HDR pipeline, and for every one that a later device makes.
    void SetKeyValue(float value);

    FrameSyncQuery& Sync() { return sync_; }

    /// Takes presenting over from the application; see `FrameSyncQuery`.
    void Create(const GraphicsQuality& quality, bool shadows, bool& presentAfterDraw);
    void Restore();
    void Invalidate();
    void Delete();

    /// Around the scene, between the device's own begin and end.
    void BeginPicture();
    void EndPicture();

private:
    void SwitchOffUnsupported();

    PostProcessFeatures supported_;
    std::optional<float> keyValue_;
    std::unique_ptr<OffscreenTargets> shadows_;
    std::unique_ptr<HdrPipeline> hdr_;
    std::unique_ptr<PostEffect> effects_;
    FrameSyncQuery sync_;
};
