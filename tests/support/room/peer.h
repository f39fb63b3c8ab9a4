#pragma once

#include "support/content/installation.h"
#include "support/desktop/child_process.h"
#include "support/room/room_player.h"

namespace test {

/// The command line of a host with both servers that waits for that many players, its own included.
std::vector<std::string> HostWords(int players);
/// The command line of a player who joins that host's room.
std::vector<std::string> ClientWords(std::uint16_t relayPort, int loginId);

/// A `RoomPlayer` in a process and an installation of its own. Its messages go to this process's standard error.
///
/// The environment variable ZYN_ROOM_PLAYER may name the `room_player` of another build, to play against that.
class Peer {
public:
    Peer(const std::vector<std::string>& words, const Habits& habits);

    ChildProcess& Process() { return process_; }
    const Journal& Seen() const { return journal_; }
    /// In UTF-8.
    std::string ChatLog() const;

private:
    Installation installation_;
    Journal journal_{installation_ / RoomPlayer::kJournalName};
    ChildProcess process_;
};

}  // namespace test
