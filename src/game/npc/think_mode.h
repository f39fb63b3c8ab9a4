#pragma once

#include <cstdint>

/// What an NPC is busy with.
enum class ThinkMode : std::int32_t {
    Choose = 0,
    Approach = 1,  ///< The nearest other character, to attack it.
    Wander = 2,
    Chase = 3,
    GoToPoint = 4,
    FetchBall = 5,
    CarryToPartner = 6,
    Grab = 7,
    StartThrow = 8,
    AwaitRelease = 9,
    StartAttack = 10,
    AwaitAttack = 11,
    Lie = 12,  ///< After a hit.
    Rest = 13,
    Turn = 14,
    StartJump = 15,
    AwaitJump = 16,
    StartRoll = 17,
    AwaitRoll = 18,
    StartKick = 19,
    AwaitKick = 20,
    Finished = 21,  ///< The manager removes the NPC.
    StartScript0 = 22,
    StartScript1 = 23,
    StartScript2 = 24,
    Stagger = 25,  ///< After a light contact.
};

/// Picks a mode by the weights of the model kind; `draw` is 0..32767. A kind that has no weights is a fatal stop and
/// gives `Choose`.
ThinkMode Select_AiActionMode(std::int32_t modelKind, int draw);

/// Whether the model kind knows the mode, with whatever weight.
bool IsAiActionModeAllowed(ThinkMode mode, std::int32_t modelKind);
