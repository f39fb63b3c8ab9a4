#pragma once

#include <cstdint>
#include <functional>

#include "game/messages/object_key.h"
#include "support/game/running_game.h"

namespace test {

/// Plays with nothing but the keyboard: fetches the nearest ball, carries it up to a monolith and throws it.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(RunningGame& game) : game_(game) {}

    /// One try, which may miss. It ends early when the game does.
    void AttackAMonolith();

private:
    bool FetchABall();
    /// Until the target lies straight ahead and within `range`. False if it goes, or that takes too long.
    bool WalkUpTo(ObjectKey target, float range);
    /// After a failure, so that the next try comes from another side.
    void StepAside();
    /// Holds the arrow keys that lead most nearly that way; zero lets go of them.
    void Steer(const Vec3& way);
    /// Runs frames until the condition holds. False if the game ends, or the time is up, before that.
    bool PlayUntil(const std::function<bool()>& condition, double seconds);

    RunningGame& game_;
    std::uint32_t heldMoveBits_ = 0;
};

}  // namespace test
