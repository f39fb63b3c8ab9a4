#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/items/motion_set.h"
#include "physics/scene/motion/bones.h"
#include "renderer/objects/model_instance.h"

void SimplexElement::SelectMotion(int index) {
    const Motion* const motion = motionSet_ ? motionSet_->At(index) : nullptr;
    if (!motion || index == currentMotion_) return;
    currentMotion_ = index;
    if (!model_) return;
    agApplyMotion(model_, motion->GetData());
    // The new motion must show even at the frame at which the old one was last shown.
    for (AgNode* bone : model_->nodes) ForgetAnimatedPose(*bone);
}

Motion* SimplexElement::GetCurrentMotion() const {
    return motionSet_ ? motionSet_->At(currentMotion_) : nullptr;
}

float SimplexElement::GetModelFrameCount() const {
    return model_ ? model_->data->frameCount : 0.0f;
}

void SimplexElement::Animate(float dt, bool atPoseCopy) {
    if (!model_) return;
    animationFrame += dt * animationSpeed * kFramesPerSecond;
    WrapFrame();

    if (atPoseCopy) {
        for (AgNode* bone : model_->nodes) ForgetAnimatedPose(*bone);
    }
    ShowFrame(animationFrame);
    if (!atPoseCopy || !GetPoseCopy()) return;

    const Mat4 placement = PhysPoseToRenderMatrix(*GetPoseCopy());
    for (AgNode* bone : model_->nodes) {
        if (bone->animation && bone->animation->evaluatedOnce) bone->local = bone->local * placement;
    }
}

/// A loop drops what it overshoots.
void SimplexElement::WrapFrame() {
    if (const Motion* const motion = GetCurrentMotion()) {
        if (motion->loop && animationFrame > motion->GetEndFrame()) animationFrame = motion->loopStart;
    } else if (animationFrame > GetModelFrameCount()) {
        animationFrame = 0.0f;
    }
}

void SimplexElement::ShowFrame(float frame) {
    if (!model_) return;
    model_->time = frame;
    agSetInstanceTime(model_, frame);
}

void SimplexElement::CreateMotionController() {
    if (motionController_ || !physObject_) return;
    motionController_ = CreatePoseController(physObject_->Environment(), GetBody());
    SetPoseCopy(true);
    SetPositionPhys(GetPositionPhys());
    SetRotationPhys(GetRotationPhys());
}

void SimplexElement::StepMotionController(float dt) {
    if (!model_ || model_->nodes.empty()) return;
    Animate(dt, /*atPoseCopy=*/true);
    SetTargetPose(*motionController_, RenderMatrixToPhysPose(model_->nodes.front()->local));

    // The body makes the movement, so the model that rides on it must not make it too.
    for (AgNode* bone : model_->nodes) ForgetAnimatedPose(*bone);
    agSetInstanceTime(model_, 0.0f);
}
