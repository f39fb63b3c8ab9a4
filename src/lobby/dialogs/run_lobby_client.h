#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lobby {

/// The whole run of the lobby client, on a toolkit that has been started. Returns the program's exit status.
int RunLobbyClient(const std::filesystem::path& programFolder, const std::vector<std::string>& arguments);

}  // namespace lobby
