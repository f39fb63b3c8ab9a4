#include "ui2d/ags/ags_object.h"

#include <cmath>
#include <new>

#include "core/util/reversed.h"
#include "renderer/vmt/resource_connect.h"
#include "ui2d/ags/ags_builder.h"
#include "ui2d/virtual_screen/virtual_screen.h"

bool AgsObject::Bind(const AgsData& data, int animationNumber) {
    const AgsAnimation* animation = data.GetAnimation(animationNumber);
    if (!animation || animation->layers.empty()) return false;

    Clear();
    try {
        AgsBuilder::Build(*data.GetFile(), animationNumber, *this);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    animation_ = animation;
    if (animation->originIndex >= 0 && animation->originIndex < std::ssize(animation->points)) {
        const AgsPoint origin = animation->points[animation->originIndex];
        origin_ = {origin.x, origin.y, 0};
    }
    SelectLabels(0, GetLabelCount() - 1);
    SetTime(0.0f);
    dirty_ = true;
    return true;
}

void AgsObject::Clear() {
    AgsNode::Clear();
    flags_ |= kInstance;
    animation_ = nullptr;
    parts_.clear();
    nodes_.clear();
    quads_.clear();
    origin_ = position_ = rotation_ = {0, 0, 0};
    scale_ = {1, 1, 1};
    objectColour_ = {1, 1, 1, 1};
    firstLabel_ = lastLabel_ = 0;
}

void AgsObject::Draw() {
    Evaluate();
    SubmitQuads();
}

void AgsObject::Evaluate() {
    drawn_ = false;
    if (parts_.empty()) return;
    for (AgsNode& node : nodes_) {
        node.drawnRect_ = {};
        node.drawn_ = false;
    }
    if (objectColour_.a == 0.0f) return;

    for (ImageQuad& quad : quads_) quad.hidden = true;
    PlaceOnScreen();
    if (IsOutsideClip()) return;

    Update();
    for (AgsNode& node : nodes_) node.Update();
    for (AgsImage& part : parts_) part.ComputeQuad();
    for (AgsNode& node : Reversed(nodes_)) {
        node.GatherDrawnRect();
        node.dirty_ = false;
    }
    GatherDrawnRect();
    dirty_ = false;
}

void AgsObject::SubmitQuads() {
    if (parts_.empty() || objectColour_.a == 0.0f) return;
    if (ResourceConnect* link = ResourceConnect_Get()) link->Link(quads_);
    drawn_ = true;
}

void AgsObject::SetImageResource(ImageHandle image) {
    for (ImageQuad& quad : quads_) quad.image = image;
}

ImageHandle AgsObject::GetImageResource() const {
    const auto found = std::ranges::find_if(quads_, [](const ImageQuad& quad) { return quad.image != kNoImage; });
    return found == quads_.end() ? kNoImage : found->image;
}

void AgsObject::SetFlags(std::uint32_t value, std::uint32_t mask) {
    AgsNode::SetFlags(value, mask);
    for (AgsNode& node : nodes_) node.SetFlags(value, mask);
}

void AgsObject::SetMarkMode(AgsMarkMode mode) {
    AgsNode::SetMarkMode(mode);
    for (AgsNode& node : nodes_) node.SetMarkMode(mode);
}

void AgsObject::SetTime(float time) {
    AgsNode::SetTime(IsLoop() ? WrapTime(time) : time);
    for (AgsNode& node : nodes_) {
        if (node.parent_) node.SetTime(node.parent_->GetInnerTime());
    }
}

float AgsObject::GetLastFrame() const {
    return animation_ ? static_cast<float>(animation_->frameCount) - 1.0f : 0.0f;
}

int AgsObject::GetLabelCount() const {
    return animation_ ? static_cast<std::uint8_t>(animation_->labels.size()) : 0;
}

int AgsObject::GetLabelEnd(int label) const {
    return label >= 0 && label < GetLabelCount() ? static_cast<int>(animation_->labels[label].end) : -1;
}

bool AgsObject::SelectLabels(int first, int last) {
    if (first < 0 || first >= GetLabelCount()) return false;
    firstLabel_ = first;
    lastLabel_ = std::min(last, GetLabelCount() - 1);
    return true;
}

int AgsObject::GetCurrentLabel() const {
    const std::int64_t frame = AgsFrameOf(GetTime());
    for (int label = firstLabel_; label <= lastLabel_ && label < GetLabelCount(); ++label) {
        if (animation_->labels[label].start <= frame && frame < animation_->labels[label].end) return label;
    }
    return kNoLabel;
}

float AgsObject::WrapTime(float time) const {
    if (GetLastFrame() <= 0.0f) return 0.0f;
    const float period = static_cast<float>(animation_->frameCount);
    const float remainder = std::fmod(time, period);
    return remainder < 0.0f ? std::fmod(remainder + period, period) : remainder;
}

void AgsObject::PlaceOnScreen() {
    Change(screenScale_, {GetScreenScaleX(), GetScreenScaleY()});
    if (!dirty_) return;

    const auto onScreen = [&](const Vec3& v) { return Vec3{v.x * screenScale_.x, v.y * screenScale_.y, v.z}; };
    local_ = AgsComposeTransform(onScreen(scale_), rotation_, onScreen(position_));
    pivot_ = origin_;
    colour_ = objectColour_;
}

bool AgsObject::IsOutsideClip() const {
    const AgsRect& bounds = animation_->bounds;
    const Vec3 min{static_cast<float>(bounds.x), static_cast<float>(bounds.y), 0};
    const Vec3 size{static_cast<float>(bounds.width), static_cast<float>(bounds.height), 0};
    const Vec3 first = TransformPoint(min, local_), second = TransformPoint(min + size, local_);
    return IsBoxOutsideClip({first.x, first.y}, {second.x, second.y});
}
