#pragma once

#include <string>
#include <vector>

#include "lobby/messages/records.h"

namespace lobby {

struct Member {
    int loginId = kNobody;
    MemberPhase phase = MemberPhase::Idle;
    std::string name;
};

/// A room as the server last described it. Texts are UTF-8.
struct Room {
    int number = kNoRoom;
    std::uint32_t thirdValue = 0;  ///< Its meaning is the server's affair.
    std::string title;
    std::string description;
    Member owner;
    std::uint16_t status = 0;
    int maxMembers = 4;
    int currentMembers = 0;  ///< The server's count, which may be more than `members` holds.
    std::vector<Member> members;

    bool Locked() const { return (status & kRoomLocked) != 0; }
    bool Running() const { return (status & kRoomRunning) != 0; }
};

/// What a player asks for when making a room.
struct NewRoom {
    std::string title;
    std::string description;
    int maxMembers = 4;
    std::string password;  ///< Empty for a room without a lock.
};

}  // namespace lobby
