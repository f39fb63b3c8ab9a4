#include "ui2d/ags/ags_node.h"

#include <algorithm>

#include "renderer/vmt/resource_connect.h"
#include "ui2d/ags/ags_image.h"

namespace {

constexpr std::uint32_t kSettableFlags = 0xFF;

bool IsPureTranslation(const Mat4& matrix) {
    return matrix == Mat4::Translation(matrix[3].Xyz());
}

AgsRect Union(const AgsRect& a, const AgsRect& b) {
    if (a == AgsRect{}) return b;
    if (b == AgsRect{}) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace

void AgsNode::Clear() {
    Detach();
    while (firstChild_) firstChild_->Detach();
    images_.clear();
    transformTrack_.reset();
    colourTrack_.reset();
    pivotTrack_.reset();
    eventTrack_.reset();

    name_ = nullptr;
    flags_ = kVisible;
    time_ = -1.0f;
    timeScale_ = 1.0f;
    range_ = {};
    colour_ = {1, 1, 1, 1};
    drawnRect_ = {};
    active_ = drawn_ = dirty_ = false;
}

void AgsNode::Update() {
    drawColour_ = colour_;
    drawn_ = active_;
    if (!active_) return;

    if (parent_) {
        dirty_ |= parent_->dirty_;
        drawColour_ = AgsModulate(drawColour_, parent_->drawColour_);
    }
    if (dirty_) UpdateWorldMatrix();
    if (drawColour_.a <= 0.0f && !StaysActiveWhenClear()) drawn_ = false;
}

void AgsNode::Submit() {
    ResourceConnect* link = ResourceConnect_Get();
    if (link && drawn_ && IsVisible()) {
        if (!images_.empty() && images_.front()->GetQuad()) link->Link({images_.front()->GetQuad(), 1});
        for (AgsNode* child = firstChild_; child; child = child->nextSibling_) child->Submit();
    }
    dirty_ = false;
}

void AgsNode::SetImageResource(ImageHandle image) {
    for (const AgsImage* part : images_) {
        if (part->GetQuad()) part->GetQuad()->image = image;
    }
}

void AgsNode::SetFlags(std::uint32_t value, std::uint32_t mask) {
    mask &= kSettableFlags;
    flags_ = (flags_ & ~mask) | (value & mask);
}

void AgsNode::SetMarkMode(AgsMarkMode mode) {
    flags_ &= ~(kMarkMirrored | kMarkAll);
    if (mode == AgsMarkMode::MirroredLayers) flags_ |= kMarkMirrored;
    if (mode == AgsMarkMode::All || (mode == AgsMarkMode::MirroredLayers && (flags_ & kMirrorMark))) flags_ |= kMarkAll;
}

void AgsNode::Translate(const Vec3& offset) {
    SetTranslation(GetTranslation() + offset);
}

void AgsNode::Rotate(const Vec3& angles) {
    SetLocalMatrix(AgsComposeTransform({1, 1, 1}, angles, {0, 0, 0}) * local_);
}

void AgsNode::Scale(const Vec3& factors) {
    SetLocalMatrix(Mat4::Scaling(factors) * local_);
}

void AgsNode::SetTranslation(const Vec3& translation) {
    local_[3] = Vec4::From(translation, 1);
    dirty_ = true;
}

void AgsNode::SetPivot(const Vec3& pivot) {
    pivot_ = pivot;
    dirty_ = true;
}

void AgsNode::SetTime(float time) {
    const bool wasActive = active_;
    time_ = time;
    active_ = (!parent_ || parent_->active_) && range_.Covers(time);
    if (!active_) return;
    if (!wasActive) dirty_ = true;

    if (colourTrack_ && colourTrack_->SetTime(time)) colour_ = colourTrack_->GetValue();
    active_ = colour_.a > 0.0f || StaysActiveWhenClear();
    if (!active_) return;

    if (pivotTrack_ && pivotTrack_->SetTime(time)) SetPivot({pivotTrack_->GetValue().x, pivotTrack_->GetValue().y, 0});
    if (transformTrack_ && transformTrack_->SetTime(time)) SetLocalMatrix(transformTrack_->GetValue());
    if (parent_ && parent_->blendMode_ != QuadBlend::Normal) blendMode_ = parent_->blendMode_;
    for (AgsImage* image : images_) image->SetTime(GetInnerTime());
    if (eventTrack_) eventTrack_->SetTime(time);
}

float AgsNode::GetInnerTime() const {
    const float start = (flags_ & kConvertsTime) ? static_cast<float>(range_.start) : 0.0f;
    return (time_ - start) * timeScale_;
}

AgsNode* AgsNode::FindNode(std::string_view name, bool skipThis, std::size_t length) {
    // Each node's later siblings come before its children, so the subtrees are searched from the last sibling back.
    std::vector<AgsNode*> siblings;
    for (AgsNode* node = this; node; node = node->nextSibling_) {
        if (!(skipThis && node == this) && node->HasName(name, length)) return node;
        if (node->firstChild_) siblings.push_back(node);
    }
    for (; !siblings.empty(); siblings.pop_back()) {
        if (AgsNode* found = siblings.back()->firstChild_->FindNode(name, false, length)) return found;
    }
    return nullptr;
}

void AgsNode::AttachChild(AgsNode& child) {
    AgsNode** link = &firstChild_;
    while (*link) link = &(*link)->nextSibling_;
    *link = &child;
    child.parent_ = this;
}

void AgsNode::Detach() {
    if (!parent_) return;
    AgsNode** link = &parent_->firstChild_;
    while (*link != this) link = &(*link)->nextSibling_;
    *link = nextSibling_;
    parent_ = nextSibling_ = nullptr;
}

void AgsNode::SetLocalMatrix(const Mat4& matrix) {
    local_ = matrix;
    dirty_ = true;
}

void AgsNode::ApplyTracks() {
    if (colourTrack_) colour_ = colourTrack_->GetValue();
    if (pivotTrack_) SetPivot({pivotTrack_->GetValue().x, pivotTrack_->GetValue().y, 0});
    if (transformTrack_) SetLocalMatrix(transformTrack_->GetValue());
}

/// world = local x translation(-parent's pivot) x parent's world
void AgsNode::UpdateWorldMatrix() {
    world_ = local_;
    if (!parent_) return;

    world_[3] -= Vec4::From(parent_->pivot_, 0);
    if (IsPureTranslation(parent_->world_)) {
        world_[3] += Vec4::From(parent_->world_[3].Xyz(), 0);
    } else {
        world_ = world_ * parent_->world_;
    }
}

void AgsNode::GatherDrawnRect() {
    drawnRect_ = {};
    if (!drawn_) return;
    for (const AgsImage* image : images_) drawnRect_ = Union(drawnRect_, image->GetDrawnRect());
    for (const AgsNode* child = firstChild_; child; child = child->nextSibling_) {
        drawnRect_ = Union(drawnRect_, child->drawnRect_);
    }
}

bool AgsNode::HasName(std::string_view name, std::size_t length) const {
    if (length == 0) length = std::string_view::npos;
    return name_ && std::string_view(name_).substr(0, length) == name.substr(0, length);
}
