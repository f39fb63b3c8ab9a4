#pragma once

#include "physics/scene/effects/simplex_listener.h"

/// Spawns its simplex's hit effect where that strikes another, the louder the harder the hit.
class HitEffectListener final : public SimplexListener {
public:
    explicit HitEffectListener(SimplexElement& simplex) : SimplexListener(simplex) {}

    void OnContactBegin(const ContactResult& pair) override { CheckHit(pair); }
    void OnContactPersist(const ContactResult& pair) override { CheckHit(pair); }

private:
    void CheckHit(const ContactResult& pair);
    void Spawn(const ContactResult& pair, const SimplexElement& other) const;

    /// World time.
    float lastCheck_ = 0.0f;
};
