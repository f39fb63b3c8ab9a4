#include "physics/game/contact_effects.h"

#include <algorithm>

#include "game/camera/wq_effect.h"
#include "game/tags/net_tag.h"
#include "physics/game/members.h"
#include "physics/game/stage_access.h"
#include "physics/scene/frames.h"
#include "renderer/post/post_effect.h"

namespace {

constexpr float kHardHitSpeed = 15.0f;
constexpr float kAfterimageSeconds = 1.0f;

/// False if the sparks did not appear.
bool SparkAndFlash(EffectKind kind, const Vec3& position) {
    constexpr Vec3 kFlashColour{20.0f, 5.0f, 5.0f};
    constexpr float kFlashRange = 40.0f;
    constexpr float kFlashSeconds = 0.5f;

    wqEffect* const effects = FindStageEffects();
    if (!effects || !effects->Spawn(kind, position, 1.0f, /*shaded=*/false)) return false;
    effects->StartFlash(PhysToRenderPosition(position), kFlashColour, kFlashRange, kFlashSeconds,
                        FlashMode::FadeAtOnce);
    return true;
}

/// Nothing below `least`.
float Bounded(float strength, float least, float most) {
    return strength < least ? 0.0f : std::min(strength, most);
}

float PlayerDust(std::int32_t state, bool withFoot, float speed) {
    const float strength = Bounded(0.1f * speed, 0.3f, 0.5f) * 0.75f;
    if (withFoot) return strength;
    if (state == motion_state::kKnockedDown) return speed > 1.0f ? 0.5f : strength;
    return state == motion_state::kRoll ? strength * 1.5f : 0.0f;
}

float ObstacleDust(const CNetTag& tag, float speed) {
    const ObjectElement* const object = tag.GetObject();
    const ZynBody* const first = object && !object->Simplexes().empty() ? object->Simplexes()[0]->GetBody() : nullptr;
    return first ? Bounded(0.1f * speed, 0.1f, 1.0f) * Length(first->LinearVel()) * 0.5f : 0.0f;
}

float DustStrength(const CNetTag& tag, bool withFoot, float speed) {
    switch (tag.record.modelKind) {
        case model_kind::kMonster: return Bounded(0.2f * speed, 0.2f, 1.0f);
        case model_kind::kPlayer: return PlayerDust(tag.record.motionState, withFoot, speed);
        default: return ObstacleDust(tag, speed);
    }
}

}  // namespace

void ShowHardHit(const CNetTag& victim, const Vec3& position, float speed) {
    const bool monster = victim.record.modelKind == model_kind::kMonster;
    if (!(speed > kHardHitSpeed) || !(monster || victim.record.modelKind == model_kind::kPlayer)) return;
    if (!SparkAndFlash(monster ? EffectKind::MonsterHit : EffectKind::PlayerHit, position)) return;
    if (PostEffect* const post = FindPostEffect()) post->Start(PhysToRenderPosition(position));
}

void ShowBlow(const Vec3& position) {
    const wqEffect* const effects = FindStageEffects();
    if (!effects || effects->IsFlashing() || !SparkAndFlash(EffectKind::PlayerHit, position)) return;
    if (PostEffect* const post = FindPostEffect()) post->StartTimed(kAfterimageSeconds);
}

void ShowLanding(const CNetTag& tag, bool withFoot, const Vec3& position, float speed) {
    wqEffect* const effects = FindStageEffects();
    const float strength = DustStrength(tag, withFoot, speed);
    if (!effects || !(strength > 0.0f)) return;

    const bool heavy = tag.record.modelKind == model_kind::kMonster;
    effects->Spawn(heavy ? EffectKind::HeavyDust : EffectKind::LightDust, position, strength, /*shaded=*/true);
}
