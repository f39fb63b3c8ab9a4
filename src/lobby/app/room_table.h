#pragma once

// How rooms appear in the room list.

#include <compare>
#include <string>

#include "lobby/session/room.h"

namespace lobby {

enum class RoomColumn { Number, Title, Owner, Lock, State, Count, Description, Members };
inline constexpr int kRoomColumns = 8;

std::string RoomCellText(const Room& room, RoomColumn column);
std::string RoomTooltip(const Room& room);

/// The ascending order of a column. Texts go by their bytes in code page 932.
std::strong_ordering CompareRooms(const Room& a, const Room& b, RoomColumn column);

}  // namespace lobby
