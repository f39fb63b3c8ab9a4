#pragma once

#include <array>
#include <optional>

#include "renderer/vmt/image_quad.h"
#include "ui2d/ags/ags_tracks.h"

class AgsNode;

/// One image layer in play: turns the layer's current frame into a quad on the screen.
class AgsImage {
public:
    /// The part of a group layer has no quad, and only marks out a rectangle; its node carries the colour.
    AgsImage(const AgsAnimation& animation, const AgsLayer& layer, const AgsNode& node, ImageQuad* quad);

    /// `time` is that of the animation that the layer belongs to.
    void SetTime(float time);
    /// Places the quad and shows it. The node must be up to date.
    void ComputeQuad();

    ImageQuad* GetQuad() const { return quad_; }
    /// In virtual-screen pixels; all 0 when the part was not drawn.
    const AgsRect& GetDrawnRect() const { return drawnRect_; }
    AgsEventTrack& GetEventTrack() { return eventTrack_; }

private:
    void ApplyFrame();
    void PlaceCorners();
    void ProjectCorners();

    const AgsNode* node_;
    ImageQuad* quad_;
    AgsFrameRange range_;
    bool mirrorMark_;

    AgsFrameTrack frameTrack_;
    std::optional<AgsColourTrack> colourTrack_;
    AgsPivotTrack pivotTrack_;
    AgsTransformTrack transformTrack_;
    AgsEventTrack eventTrack_;

    std::array<Vec3, 4> corners_{};        ///< In the node's space, clockwise from the image's top left.
    std::array<Vec3, 4> screenCorners_{};  ///< The same in pixels.
    AgsRect drawnRect_;
    bool active_ = false;
    bool dirty_ = true;  ///< `screenCorners_` is out of date.
};
