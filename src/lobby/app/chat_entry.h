#pragma once

#include <string>

#include "lobby/session/room.h"

namespace lobby {

constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return red | green << 8 | blue << 16;
}

/// The server may name other kinds, which show like chat.
enum class LineKind : std::uint32_t { GlobalChat = 0, RoomChat = 1, System = 3, Notice = 4 };

/// A line as one of the three lists shows it.
struct ListLine {
    std::string text;
    Colour colour = 0;

    bool operator==(const ListLine&) const = default;
};

/// A line of one of the two chats.
struct ChatEntry {
    std::string name;
    std::string text;
    LineKind kind = LineKind::GlobalChat;
    Colour colour = 0;

    ListLine Line() const;
};

/// The name, behind "> " for the room's owner.
std::string MemberLabel(const Room& room, const Member& member);

/// The label, marked and coloured by how far the member's game has come.
ListLine MemberLine(const Room& room, const Member& member);

}  // namespace lobby
