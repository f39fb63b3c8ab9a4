#include "lobby/app/game_launch.h"

#include <cstdlib>

#include "lobby/util/words.h"
#include "platform/os/file.h"
#include "platform/os/instance_lock.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

namespace lobby {
namespace {

constexpr std::size_t kMaxCommandBytes = 283;

GameCommand Command(const char* role, const SettingsValues& settings, int loginId, int room) {
    return {settings.gameClient,
            {role, "lid", std::to_string(loginId), "rn", std::to_string(room), "rsa", settings.serverAddress, "rsp",
             settings.serverPort}};
}

std::filesystem::path FindProgram(const std::filesystem::path& program, const std::filesystem::path& programFolder) {
    if (program.has_parent_path()) return program;
    std::vector<std::string> folders{programFolder, "."};
    if (const char* searchPath = std::getenv("PATH")) {
        for (std::string& folder : Split(searchPath, ':')) folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders) {
        if (platform::FileSize(folder / program)) return folder / program;
    }
    return program;
}

}  // namespace

GameCommand MemberCommand(const SettingsValues& settings, int loginId, int room) {
    return Command("cl", settings, loginId, room);
}

GameCommand OwnerCommand(const SettingsValues& settings, int loginId, int room, int players) {
    GameCommand command = Command("cs", settings, loginId, room);
    command.arguments.insert(command.arguments.end(), {"lgcnt", std::to_string(players)});
    return command;
}

bool IsGameRunning() {
    return platform::InstanceLock::IsHeld("zynplay");
}

bool LaunchProcess(const GameCommand& command, const std::filesystem::path& programFolder) {
    if ((command.program + " " + Join(command.arguments, " ")).size() > kMaxCommandBytes) return false;
    const auto program = FindProgram(platform::ProgramPath(command.program), programFolder);
    return !platform::StartDetached(program, command.arguments);
}

}  // namespace lobby
