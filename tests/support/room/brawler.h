#pragma once

#include <deque>
#include <set>

#include "platform/window/keys.h"

class CNetTag;

namespace test {

/// Plays by the keyboard: fetches a ball, throws it at the nearest other player, and jumps, kicks or rolls in between.
/// It counts steps and looks at the world, so it plays alike on a fast machine and on a slow one.
class Brawler {
public:
    using Keys = std::set<platform::KeyCode>;

    /// The keys to hold until the next step.
    Keys Think(const CNetTag& own);

private:
    void Plan(const CNetTag& own);
    /// Lets all keys go, holds this one, and then waits for that many steps.
    void PlanTap(platform::KeyCode key, int pause);

    std::deque<Keys> plan_;  ///< One entry for each step.
    int stepsToAntic_ = 20;
    int antics_ = 0;
};

}  // namespace test
