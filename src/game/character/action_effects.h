#pragma once

#include <vector>

#include "core/util/math.h"
#include "game/camera/wq_effect.h"
#include "physics/scene/effects/effect_instance.h"

class ObjectElement;

/// The stream, glow and sparks that show a doll pulling something in. Only for show. Points are in the physics frame.
class ActionEffects {
public:
    /// A timer that makes the next trail due at once.
    static constexpr float kDueNow = 100.0f;

    void SetTimer(float seconds) { timer_ = seconds; }

    /// Shows a trail every half second, from the object at `to` into the doll's hands at `from`.
    void Trail(const ObjectElement& doll, const Vec3& from, const Vec3& to, float dt);

    /// Forgets the effects that have ended. Once the doll has stopped `pulling`, the others follow its hand.
    void Update(const ObjectElement& doll, bool pulling);

private:
    EffectInstance* Spawn(EffectKind kind, const Vec3& position);
    bool SpawnStream(const Vec3& from, const Vec3& to);
    void SpawnSparks(const ObjectElement& doll, const Vec3& direction);

    float timer_ = 0.0f;
    std::vector<EffectId> running_;
};
