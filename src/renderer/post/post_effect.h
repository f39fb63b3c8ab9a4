#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/effect.h"
#include "platform/gfx/render_state.h"
#include "renderer/core/render_target.h"
#include "renderer/post/screen_layer.h"

/// Whether the device can have the targets of `PostEffect`.
bool CheckRenderTargetSupport();

/// Catches the scene in a target of its own and composes the picture from it with four effects: a depth blur around
/// the focus, an after-image, distortion rings and a zoom burst. Positions are in the renderer's world.
///
/// With the device: Create, Restore ... Invalidate, Delete. In each frame: Update; SetRenderTarget0, the scene,
/// Render, (the end of the HDR pipeline,) RenderOverlay. An effect whose program or target is missing is left out.
class PostEffect {
public:
    bool floatTargets = true;  ///< The scene will be a high-range one. Read by `Restore`.

    /// Back to a new object.
    void Init() { *this = PostEffect(); }
    void Free() { layers_ = {}; }

    void Create();
    void Delete() { effect_.reset(); }
    /// Makes those of the targets that do not exist.
    void Restore();
    void Invalidate();

    /// All of the effects' time passes here. `focus` is what stays sharp.
    void Update(float elapsedSeconds, const Vec3& focus);

    void SetRenderTarget0();
    /// The depth blur, onto the current target. `hdrScene` is that target while the HDR pipeline has it, else null.
    void Render(const gfx::TexturePtr& hdrScene);
    /// The other effects; returns to the target of before `SetRenderTarget0` and leaves the picture there.
    void RenderOverlay();

    /// Starts the zoom burst, or restarts it at a new place.
    void Start(const Vec3& position);
    /// Starts the after-image.
    void StartTimed(float seconds);
    /// A ring of radius `size` that faces the camera for half a second.
    void AddLayer(const Vec3& position, float size);
    /// Two rings that travel and turn from start to end within a second.
    void AddQuadLayer(const Vec3& startCentre, const Vec3& startAxis, const Vec3& endCentre, const Vec3& endAxis);

    /// Oldest first.
    std::span<const ScreenLayer> Layers() const { return layers_; }

private:
    /// For each blur target, how far from the focus its layer begins, in depth-buffer units.
    using BlurDistances = std::array<float, 4>;

    void DrawBlurLayers(float focusDepth, const BlurDistances& distances, gfx::Compare side);
    void DrawAfterimage();
    void DrawLayers();
    void DrawZoomBurst();

    std::unique_ptr<gfx::Effect> effect_;
    RenderTarget sceneTarget_;
    RenderTarget historyTarget_;               ///< The latest picture at a quarter of its size, without rings and zoom.
    std::array<RenderTarget, 4> blurTargets_;  ///< The scene at a half to a sixteenth of its size.
    bool sceneTargetPushed_ = false;

    Vec3 focusPos_;

    bool zoomActive_ = false;
    Vec3 zoomPos_;
    float zoomTime_ = 0;

    bool afterimageActive_ = false;
    float afterimageTime_ = 0;
    float afterimageDuration_ = 0;
    float afterimageClock_ = 0;  ///< Seconds since it was last drawn.

    std::vector<ScreenLayer> layers_;
};
