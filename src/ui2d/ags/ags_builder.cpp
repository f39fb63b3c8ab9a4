#include "ui2d/ags/ags_builder.h"

#include "ui2d/ags/ags_object.h"

bool AgsBuilder::Build(const AgsFile& file, int animationNumber, AgsObject& object) {
    if (animationNumber < 0 || animationNumber >= std::ssize(file.animations)) return false;
    const AgsAnimation& animation = file.animations[animationNumber];

    AgsBuilder builder(file, object);
    builder.Count(animation);
    builder.Allocate();
    builder.BuildAnimation(animation, object);
    return true;
}

void AgsBuilder::Count(const AgsAnimation& animation) {
    for (const AgsLayer& layer : animation.layers) {
        if (layer.IsNested()) {
            ++nodeCount_;
            Count(file_.animations[layer.NestedAnimation()]);
        } else {
            ++partCount_;
            ++(layer.IsGroup() ? nodeCount_ : quadCount_);
        }
    }
}

/// Nodes, parts and quads point at each other, so their arrays must never grow afterwards.
void AgsBuilder::Allocate() {
    object_.nodes_ = common::HookVector<AgsNode>(nodeCount_);
    object_.parts_.reserve(partCount_);
    object_.quads_.resize(quadCount_);
}

void AgsBuilder::BuildAnimation(const AgsAnimation& animation, AgsNode& parent) {
    if (!parent.name_ && animation.name) parent.name_ = animation.name->c_str();
    for (const AgsLayer& layer : animation.layers) {
        if (layer.IsNested()) {
            BuildNestedLayer(animation, layer, parent);
        } else {
            BuildImageLayer(animation, layer, parent);
        }
    }
}

void AgsBuilder::BuildNestedLayer(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent) {
    AgsNode& node = AddNode(animation, layer, parent);
    if (layer.HasMirrorMark() || (parent.flags_ & AgsNode::kMirrorMark)) node.flags_ |= AgsNode::kMirrorMark;
    node.transformTrack_.emplace(animation, layer);
    node.pivotTrack_.emplace(animation, layer);
    node.eventTrack_.emplace(layer);
    node.ApplyTracks();
    BuildAnimation(file_.animations[layer.NestedAnimation()], node);
}

void AgsBuilder::BuildImageLayer(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent) {
    AgsNode* node = &parent;
    ImageQuad* quad = nullptr;
    if (layer.IsGroup()) {
        node = &AddNode(animation, layer, parent);
        node->ApplyTracks();
    } else {
        quad = &object_.quads_[nextQuad_++];
    }
    node->images_.push_back(&object_.parts_.emplace_back(animation, layer, *node, quad));
}

AgsNode& AgsBuilder::AddNode(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent) {
    AgsNode& node = object_.nodes_[nextNode_++];
    parent.AttachChild(node);
    node.name_ = layer.name ? layer.name->c_str() : nullptr;
    node.flags_ |= AgsNode::kConvertsTime;
    if (layer.IsGroup()) node.flags_ |= AgsNode::kStaysActiveWhenClear;
    node.range_ = {layer.start, layer.end};
    node.timeScale_ = 1.0f + layer.timeScaleLessOne;
    node.colourTrack_.emplace(animation, layer);

    node.blendMode_ = parent.blendMode_;
    if (node.blendMode_ == QuadBlend::Normal && !layer.frames.empty()) {
        node.blendMode_ = QuadBlend{layer.frames.front().blendMode};
    }
    return node;
}
