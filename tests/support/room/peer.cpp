#include "support/room/peer.h"

#include <cstdlib>

#include "platform/os/file.h"

namespace test {
namespace {

std::vector<std::string> CommandOf(const Installation& installation, const std::vector<std::string>& words,
                                   const Habits& habits) {
    const char* other = std::getenv("ZYN_ROOM_PLAYER");
    std::vector<std::string> command{other ? other : ZYN_ROOM_PLAYER, installation.Path()};
    Habits::Fields(habits, [&](auto field) { command.push_back(std::to_string(static_cast<int>(field))); });
    command.insert(command.end(), words.begin(), words.end());
    return command;
}

}  // namespace

std::vector<std::string> HostWords(int players) {
    return {"lb", "rs", "cs", "rn", "1", "lid", "1", "lgcnt", std::to_string(players)};
}

std::vector<std::string> ClientWords(std::uint16_t relayPort, int loginId) {
    return {"cl", "rn", "1", "lid", std::to_string(loginId), "rsp", std::to_string(relayPort)};
}

Peer::Peer(const std::vector<std::string>& words, const Habits& habits)
    : process_(CommandOf(installation_, words, habits)) {}

std::string Peer::ChatLog() const {
    return platform::ReadTextFile(installation_ / RoomPlayer::kChatName).value_or("");
}

}  // namespace test
