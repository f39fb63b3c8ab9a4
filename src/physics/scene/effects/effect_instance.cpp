#include "physics/scene/effects/effect_instance.h"

#include <utility>

#include "physics/scene/effects/se_element.h"
#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/items/motion_set.h"

void EffectInstance::SetPosition(const Vec3& position) {
    position_ = position;
    if (simplex_) simplex_->SetPositionPhys(position);
}

bool EffectInstance::Step(float dt) {
    if (sfx_.se && !std::exchange(soundStarted_, true)) sfx_.se->Play(sfx_.soundNumber, position_, level);
    if (!simplex_) return false;

    simplex_->animationFrame += dt * kFramesPerSecond;
    if (simplex_->animationFrame > simplex_->GetModelFrameCount()) return false;
    simplex_->ShowFrame(simplex_->animationFrame);
    return true;
}
