#include "lobby/app/room_table.h"

#include "core/util/format.h"
#include "lobby/app/text_checks.h"
#include "lobby/app/texts.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

constexpr std::size_t kMaxTooltipBytes = 79;

std::string MemberNames(const Room& room) {
    std::string names;
    for (const Member& member : room.members) names += member.name + " ";
    return names;
}

}  // namespace

std::string RoomCellText(const Room& room, RoomColumn column) {
    switch (column) {
        case RoomColumn::Number: return std::to_string(room.number);
        case RoomColumn::Title: return room.title;
        case RoomColumn::Owner: return room.owner.name;
        case RoomColumn::Lock: return room.Locked() ? "○" : "";
        case RoomColumn::State: return room.Running() ? text::kRunning : text::kRecruiting;
        case RoomColumn::Count: return Format("%2d/%2d", room.currentMembers, room.maxMembers);
        case RoomColumn::Description: return room.description;
        case RoomColumn::Members: return MemberNames(room);
    }
    return {};
}

std::string RoomTooltip(const Room& room) {
    return CutToBytes(room.title + " / 開設者 : " + room.owner.name, kMaxTooltipBytes);
}

std::strong_ordering CompareRooms(const Room& a, const Room& b, RoomColumn column) {
    switch (column) {
        case RoomColumn::Number: return a.number <=> b.number;
        case RoomColumn::Lock: return a.Locked() <=> b.Locked();
        case RoomColumn::State: return a.Running() <=> b.Running();
        case RoomColumn::Count:
        case RoomColumn::Members: return a.currentMembers <=> b.currentMembers;
        default:
            return platform::Utf8ToCp932(RoomCellText(a, column)) <=> platform::Utf8ToCp932(RoomCellText(b, column));
    }
}

}  // namespace lobby
