#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lobby/settings/settings.h"

namespace lobby {

struct GameCommand {
    std::string program;  ///< A stored path.
    std::vector<std::string> arguments;
};

/// The game of a room's member, which joins the owner's.
GameCommand MemberCommand(const SettingsValues& settings, int loginId, int room);

/// The game of the room's owner, which waits for `players` games, itself included.
GameCommand OwnerCommand(const SettingsValues& settings, int loginId, int room, int players);

/// Whether this user's game program is running.
bool IsGameRunning();

/// Starts the game in the working directory and lets it go. A bare program name is looked for in `programFolder`,
/// in the working directory and along PATH. A command of more than 283 bytes is refused.
bool LaunchProcess(const GameCommand& command, const std::filesystem::path& programFolder);

}  // namespace lobby
