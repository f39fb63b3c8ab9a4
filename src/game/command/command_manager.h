#pragma once

#include "game/command/motion_chooser.h"
#include "game/command/set_command_impl.h"

/// Turns the player's keys into commands for the player's character. Main thread only.
class CommandManager {
public:
    /// Once a frame. `player` may be null. The keys are sampled, and a command sent, only when `stepDue`.
    /// `rate` and `lag` are those of `SendLoad`.
    void SendAction(CNetTag* player, float dt, float frameRate, bool stepDue, float rate, float lag);

    /// Sends the command for one motion state, in the direction of the keys last sampled. With `cut` a walk or run acts
    /// for one step only. False when the hands are not as the motion needs them.
    bool ExecAction(CNetTag& player, std::int32_t motionState, bool cut);

    /// Also serves the NPCs.
    SetCommandImpl& Sender() { return sender_; }
    CommandKeyMng& Keys() { return keys_; }

    /// While it is set, requests count as the NPCs' and do not delay the player's next command.
    bool npcFlag = false;

private:
    SetCommandImpl sender_;
    CommandKeyMng keys_ = MakeCommandKeyMng();
    MotionChooser chooser_;
    Vec3 moveDirection_;
    float runUpSpeed_ = 0.0f;    ///< The character's speed while it walks or runs, else 0.
    float takeOffSpeed_ = 0.0f;  ///< What that was when it crouched to jump.
};
