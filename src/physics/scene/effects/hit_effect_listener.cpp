#include "physics/scene/effects/hit_effect_listener.h"

#include <algorithm>
#include <cmath>

#include "physics/engine/zyn_environment.h"
#include "physics/scene/scene.h"

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr float kMinStrength = 0.5f;
constexpr float kOwnLevelPerStrength = 0.1f;
constexpr float kOtherLevelPerStrength = 0.05f;

struct Hit {
    /// The speed at which the two sides meet or part along the contact normal.
    float strength = -1.0f;
    Vec3 point;
};

Vec3 VelocityAt(const PhysObject* object, const Vec3& point) {
    return object && object->HasBody() ? object->Body()->GetPointVel(point) : Vec3{};
}

Hit StrongestHit(const ContactResult& pair) {
    Hit strongest;
    for (const ContactRecord& contact : pair.contacts) {
        const Vec3 approach = VelocityAt(pair.owner1, contact.position) - VelocityAt(pair.owner2, contact.position);
        const float strength = std::abs(Dot(approach, contact.normal));
        if (strength > strongest.strength) strongest = {strength, contact.position};
    }
    return strongest;
}

}  // namespace

void HitEffectListener::CheckHit(const ContactResult& pair) {
    const SimplexElement* const other = OtherSimplex(pair);
    // When both have a hit effect, the listener that is told first spawns the two.
    if (!other || (other->GetHitEffect() && pair.side != 0)) return;

    const float now = Simplex().GetPhysObject()->Environment().Time();
    if (now - lastCheck_ <= kCheckInterval) return;
    lastCheck_ = now;
    Spawn(pair, *other);
}

void HitEffectListener::Spawn(const ContactResult& pair, const SimplexElement& other) const {
    const ElementContainer* const container = Simplex().GetContainer();
    Scene* const scene = container ? container->GetScene() : nullptr;
    Hit hit = StrongestHit(pair);
    if (!scene || hit.strength < kMinStrength) return;
    if (other.GetHitEffect()) hit.strength *= 0.5f;

    const auto spawn = [&](const SfxElement& sfx, float levelPerStrength) {
        EffectInstance& effect = scene->Effects().Spawn(sfx);
        effect.SetPosition(hit.point);
        effect.level = std::min(hit.strength * levelPerStrength * sfx.level, 1.0f);
    };
    spawn(*Simplex().GetHitEffect(), kOwnLevelPerStrength);
    if (other.GetHitEffect()) spawn(*other.GetHitEffect(), kOtherLevelPerStrength);
}
