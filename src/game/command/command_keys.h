#pragma once

#include <cstdint>

#include "game/command/command_key_mng.h"

/// What the keys ask of the character in one step.
struct CommandKeys {
    /// Held directions: bit 0 forward, 1 back, 2 left, 3 right.
    std::uint32_t moveBits = 0;
    bool movePressed = false;  ///< A direction has just gone down.
    bool doubleTap = false;
    bool otherKey = false;  ///< An action key is down or has just come up.

    // Edges.
    bool grabPressed = false;
    bool jumpPressed = false;
    bool jumpReleased = false;
    bool kickPressed = false;
    bool rollPressed = false;
    bool cancelPressed = false;

    bool Idle() const { return moveBits == 0 && !otherKey; }
};

/// Watches the game's keys: arrows or W, S, A, D to move, Z to grab and throw, X to jump, C to kick, V to roll.
CommandKeyMng MakeCommandKeyMng();

/// From the newest sample of such a manager.
CommandKeys ReadCommandKeys(const CommandKeyMng& keys);
