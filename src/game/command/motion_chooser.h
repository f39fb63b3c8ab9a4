#pragma once

#include "game/character/motion_state.h"
#include "game/command/command_keys.h"

/// What the choice of a motion needs to know of the character. It trails the commands by their round trip.
struct CharacterStatus {
    std::int32_t motionState = motion_state::kNone;
    float progress = 0.0f;  ///< Of the motion: 1 at its end.
    bool holding = false;
    bool onGround = false;
};

struct MotionChoice {
    std::int32_t motionState = motion_state::kNone;  ///< `kNone` to send nothing.
    bool cut = false;                                ///< The command acts for one step rather than until the next.

    friend bool operator==(const MotionChoice&, const MotionChoice&) = default;
};

/// Decides which motion state the player's character is asked to enter.
///
/// The rules run in a fixed order, and a later one overrides an earlier. A walk or run that a button or a fall
/// interrupts is *stocked*, and taken up again afterwards.
class MotionChooser {
public:
    /// Once a frame.
    void PassTime(const CharacterStatus& character, float dt);

    /// In the frames in which a command is due. `rate` is that of `SendLoad`.
    MotionChoice Choose(const CommandKeys& keys, CharacterStatus character, float dt, float rate);

private:
    enum class Stock { None, Ready, AwaitsActionEnd };

    void KeepMoving(const CommandKeys& keys, const CharacterStatus& character, float rate);
    void PressButtons(const CommandKeys& keys, CharacterStatus& character);
    void StartMoving(const CommandKeys& keys, const CharacterStatus& character);
    void UseStock(const CommandKeys& keys, const CharacterStatus& character);
    void Stop(const CommandKeys& keys, const CharacterStatus& character);
    void GrabOrThrow(const CommandKeys& keys, const CharacterStatus& character);
    MotionChoice Commit(float dt);

    MotionChoice choice_;  ///< Outlasts its step only while the jump waits.
    std::int32_t last_ = motion_state::kNone;
    float timeInLast_ = 0.0f;

    // Seconds. Nothing is decided while a wait runs.
    float jumpWait_ = 0.0f;    ///< Before the choice is sent.
    float actionWait_ = 0.0f;  ///< After it.
    bool skip_ = false;
    float airTime_ = 0.0f;

    std::int32_t stocked_ = motion_state::kNone;
    Stock stock_ = Stock::None;
};
