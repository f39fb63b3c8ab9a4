#pragma once

#include <memory>

#include "core/app/graphics_quality.h"
#include "renderer/post/frame_sync_query.h"
#include "renderer/post/hdr_pipeline.h"
#include "renderer/post/post_effect.h"

/// The passes that a frame goes through besides its scene. They live as long as the device does. One that is not asked
/// for, or that the device cannot do, is off, and its getter gives null.
class PostProcess {
public:
    /// Takes presenting over from the application; see `FrameSyncQuery`.
    void Create(const GraphicsQuality& quality, bool shadows, bool& presentAfterDraw);
    void Restore();
    void Invalidate();
    void Delete();

    OffscreenTargets* Shadows() const { return shadows_.get(); }
    HdrPipeline* Hdr() const { return hdr_.get(); }
    PostEffect* Effects() const { return effects_.get(); }
    FrameSyncQuery& Sync() { return sync_; }

    /// Around the scene, between the device's own begin and end.
    void BeginPicture();
    void EndPicture();

private:
    void DropUnsupported();

    std::unique_ptr<OffscreenTargets> shadows_;
    std::unique_ptr<HdrPipeline> hdr_;
    std::unique_ptr<PostEffect> effects_;
    FrameSyncQuery sync_;
};
