#pragma once

#include <array>

#include "core/util/math.h"
#include "physics/scene/items/scene_item.h"

class EffectInstance;
class LightElement;
class Scene;
class SfxElement;

/// The templates of "effects.zws", in its order.
enum class EffectKind : int {
    PullStream = 0,
    HandSparks = 1,
    MonsterHit = 2,
    PlayerHit = 3,
    Throw = 4,
    MonolithAppears = 5,
    MonolithBreaks = 6,
    HandGlow = 7,
    HeavyDust = 8,
    LightDust = 9,
    Unused = 10,  ///< Never spawned.
};

enum class FlashMode : int { FullFirstFrame = 0, FadeAtOnce = 1 };

/// The particle effects of a stage and its one flash of light. Only for show: no step depends on it.
class wqEffect {
public:
    /// Adds the templates and the light to `scene`, which outlives this object. What the file lacks is never spawned.
    void Load(Scene& scene);

    /// `position` is in the physics frame. `shaded` darkens the particles when they are seen from behind.
    /// The instance may end in any step: keep its id, not its address.
    EffectInstance* Spawn(EffectKind kind, const Vec3& position, float scale, bool shaded);

    /// `position` is in the render frame.
    void StartFlash(const Vec3& position, const Vec3& colour, float range, float duration, FlashMode mode);
    bool IsFlashing() const { return flash_.active; }
    /// Once a frame.
    void Fade(float dt);

    /// Null before `Load`.
    LightElement* GetLight() const { return light_.Get(); }

private:
    struct Flash {
        bool active = false;
        bool holdFullColour = false;  ///< For the first frame.
        float duration = 0.0f;
        float elapsed = 0.0f;
        Vec3 colour;
    };

    Scene* scene_ = nullptr;
    std::array<const SfxElement*, static_cast<int>(EffectKind::Unused) + 1> templates_{};
    ItemRef<LightElement> light_;
    Flash flash_;
};
