#include "ui2d/ags/ags_image.h"

#include <algorithm>
#include <cmath>

#include "ui2d/ags/ags_node.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

std::array<AgsPoint, 4> CornersOf(AgsPoint min, AgsPoint max) {
    return {{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}};
}

/// To the nearest pixel, halves upwards, and from there to virtual-screen units.
int ToVirtualUnits(float pixels, float screenScale) {
    return TruncateToPixel(std::floor(pixels + 0.5f) / screenScale);
}

}  // namespace

AgsImage::AgsImage(const AgsAnimation& animation, const AgsLayer& layer, const AgsNode& node, ImageQuad* quad)
    : node_(&node),
      quad_(quad),
      range_{layer.start, layer.end},
      mirrorMark_(layer.HasMirrorMark()),
      frameTrack_(animation, layer),
      pivotTrack_(animation, layer),
      transformTrack_(animation, layer),
      eventTrack_(layer) {
    if (!layer.IsGroup()) colourTrack_.emplace(animation, layer);
    ApplyFrame();
    PlaceCorners();
}

void AgsImage::SetTime(float time) {
    active_ = range_.Covers(time);
    if (!active_) return;

    const bool frameChanged = frameTrack_.SetTime(time);
    const bool pivotChanged = pivotTrack_.SetTime(time);
    const bool transformChanged = transformTrack_.SetTime(time);
    if (colourTrack_) colourTrack_->SetTime(time);

    if (frameChanged) ApplyFrame();
    if (frameChanged || pivotChanged || transformChanged) PlaceCorners();
    eventTrack_.SetTime(time);
}

void AgsImage::ComputeQuad() {
    drawnRect_ = {};
    dirty_ |= node_->IsDirty();
    active_ &= node_->IsDrawn();

    const gfx::Color colour =
        colourTrack_ ? AgsModulate(node_->GetDrawColour(), colourTrack_->GetValue()) : node_->GetDrawColour();
    if (!active_ || colour.a == 0.0f) return;
    if (dirty_) ProjectCorners();

    const auto [left, right] = std::ranges::minmax(screenCorners_, {}, &Vec3::x);
    const auto [top, bottom] = std::ranges::minmax(screenCorners_, {}, &Vec3::y);
    if (IsBoxOutsideClip({left.x, top.y}, {right.x, bottom.y})) return;

    drawnRect_ = {ToVirtualUnits(left.x, GetScreenScaleX()), ToVirtualUnits(top.y, GetScreenScaleY()),
                  ToVirtualUnits(right.x - left.x, GetScreenScaleX()),
                  ToVirtualUnits(bottom.y - top.y, GetScreenScaleY())};
    if (!quad_) return;

    quad_->corners = screenCorners_;
    quad_->colour = colour;
    if (node_->GetBlendMode() != QuadBlend::Normal) quad_->blend = node_->GetBlendMode();
    quad_->linearFilter = node_->IsMarked(mirrorMark_);
    quad_->hidden = !node_->IsVisible();
}

void AgsImage::ApplyFrame() {
    const AgsFrame* frame = frameTrack_.GetFrame();
    if (!quad_ || !frame) return;

    quad_->frame = frame->index;
    quad_->typeId = frame->typeId;
    quad_->blend = QuadBlend{frame->blendMode};
    quad_->texels = CornersOf(frameTrack_.GetTexelMin(), frameTrack_.GetTexelMax());
    for (AgsPoint& texel : quad_->texels) texel = {texel.x + frame->atlasX, texel.y + frame->atlasY};
}

void AgsImage::PlaceCorners() {
    const AgsPoint pivot = pivotTrack_.GetValue();
    std::ranges::transform(
        CornersOf(frameTrack_.GetTexelMin(), frameTrack_.GetTexelMax()), corners_.begin(), [&](AgsPoint texel) {
            return TransformPoint({texel.x - pivot.x, texel.y - pivot.y, 0}, transformTrack_.GetValue());
        });
    dirty_ = true;
}

void AgsImage::ProjectCorners() {
    std::ranges::transform(corners_, screenCorners_.begin(), [&](const Vec3& corner) {
        return TransformPoint(corner - node_->GetPivot(), node_->GetWorldMatrix());
    });
    dirty_ = false;
}
