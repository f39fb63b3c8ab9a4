#pragma once

#include <memory>
#include <vector>

#include "physics/scene/effects/effect_instance.h"
#include "physics/scene/elements/element_container.h"

/// The effects that are running in a scene. Their simplexes live apart from the scene's and have no physics.
class EffectInstanceList {
public:
    /// The instance is deleted by the `Update` in which it ends: keep its id, not its address.
    EffectInstance& Spawn(const SfxElement& sfx);
    /// Null once the effect has ended.
    EffectInstance* Find(EffectId id) const;

    const std::vector<std::unique_ptr<EffectInstance>>& Instances() const { return instances_; }

    void Update(float dt);
    void Clear();

private:
    ElementContainer container_{nullptr, nullptr};
    std::vector<std::unique_ptr<EffectInstance>> instances_;
};
