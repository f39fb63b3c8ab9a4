#pragma once

#include <cstdint>

#include "core/util/math.h"
#include "physics/scene/effects/sfx_element.h"

class SimplexElement;

/// Names a running effect for longer than a pointer may be kept. Never used twice in one process.
enum class EffectId : std::uint64_t { None = 0 };

/// One playing of an effect template at one place.
class EffectInstance {
public:
    EffectInstance(EffectId id, const SfxElement& sfx, SimplexElement* simplex)
        : id_(id), sfx_(sfx), simplex_(simplex) {}

    EffectId GetId() const { return id_; }
    const SfxElement& GetTemplate() const { return sfx_; }
    /// Carries the model; null if the template has no mesh.
    SimplexElement* GetSimplex() const { return simplex_; }

    /// Physics frame.
    void SetPosition(const Vec3& position);
    const Vec3& GetPosition() const { return position_; }

    /// Starts the sound at the first step and advances the model. False once the effect is over.
    bool Step(float dt);

    /// The volume of the sound.
    float level = 1.0f;

private:
    EffectId id_;
    const SfxElement& sfx_;
    SimplexElement* simplex_;
    bool soundStarted_ = false;
    Vec3 position_;
};
