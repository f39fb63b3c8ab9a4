#pragma once

#include <map>

#include "game/messages/zyn_command.h"

/// How hard the connection is pressed.
struct SendLoad {
    float rate = 0.0f;  ///< Steps between the host's step times; at least 1 once it is set.
    float lag = 0.0f;   ///< Steps since the player's last transaction.
};

/// Holds back the commands that would tell the world nothing new.
///
/// Only a command that repeats itself can be held back: while it is unchanged, or when it merely adjusts the movement
/// too soon after the last transaction.
class CommandFilter {
public:
    /// True when the command is to be sent. Its direction may have been cut to whole 1 / `quantum`.
    bool Pass(ZYN_COMMAND& command, float quantum, const SendLoad& load);

    /// Null when nothing was sent for that object.
    const ZYN_COMMAND* LastSent(ObjectKey key) const;

private:
    std::map<ObjectKey, ZYN_COMMAND> lastSent_;
};
