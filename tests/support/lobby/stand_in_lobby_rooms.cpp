// Rooms. A client asks for the list only once, so every change is pushed to everybody, after the reply that caused it.

#include "game/messages/session_messages.h"
#include "support/lobby/stand_in_lobby.h"

namespace test {

using namespace lobby;

namespace {

constexpr std::uint16_t kMaxRoomMembers = 8;

int JoinResult(const StandInLobby::User& user, const StandInLobby::Room* room, const std::string& password) {
    if (room == nullptr) return result::kNoSuchRoom;
    if (user.room != kNoRoom) return result::kFailed;
    if (room->running) return result::kGameRunning;
    if (room->members.size() >= room->maxMembers) return result::kRoomFull;
    if (room->password.empty() || password == room->password) return result::kDone;
    return password.empty() ? result::kLocked : result::kWrongPassword;
}

}  // namespace

StandInLobby::Room* StandInLobby::FindRoom(int number) {
    const auto found = rooms_.find(number);
    return found != rooms_.end() ? &found->second : nullptr;
}

send_session_list StandInLobby::RecordOf(const Room& room) const {
    send_session_list record{.presence = 1,
                             .room = room.number,
                             .session_title = Unpadded{room.title},
                             .session_description = Unpadded{room.description},
                             .owner = RecordOf(users_.at(room.Owner())),
                             .max_members = room.maxMembers,
                             .current_members = static_cast<std::uint16_t>(room.members.size())};
    if (!room.password.empty()) record.status |= kRoomLocked;
    if (room.running) record.status |= kRoomRunning;
    MemberList& list = record.member_list;
    for (const int member : room.members) list.members[list.size++] = RecordOf(users_.at(member));
    return record;
}

void StandInLobby::Announce(const Room& room, MemberNotice kind, const User& user) {
    SendToRoom<parser_notify_member_msg>(room, {kind, room.number, user.loginId, Unpadded{user.name}});
}

void StandInLobby::SendRoomList(const User& user) {
    for (const auto& [number, room] : rooms_) Send<parser_send_session_list>(user.connection, RecordOf(room));
    Send<parser_send_session_list>(user.connection, {});
}

void StandInLobby::Create(User& user, const req_create_session& request) {
    const auto refuse = [&](int code) { Send<parser_res_create_session>(user.connection, {code}); };
    if (user.room != kNoRoom) return refuse(result::kRoomExists);
    if (request.max_members == 0 || request.max_members > kMaxRoomMembers) return refuse(result::kFailed);

    // The games name a room in sixteen bits.
    do {
        user.room = ++lastRoomNumber_;
    } while (rooms_.contains(user.room));
    const Room& room = rooms_[user.room] = {.number = user.room,
                                            .title = request.title.Text(),
                                            .description = request.comment.Text(),
                                            .password = request.lock_password.Text(),
                                            .maxMembers = request.max_members,
                                            .members = {user.loginId}};
    Send<parser_res_create_session>(user.connection, {result::kDone, room.number, user.loginId});
    Publish(room);
}

void StandInLobby::Join(User& user, const req_join_session& request) {
    Room* room = FindRoom(request.room);
    const int code = JoinResult(user, room, request.lock_password.Text());
    Send<parser_res_join_session>(user.connection, {code, request.room, user.loginId});
    if (code != result::kDone) return;
    user.room = room->number;
    room->members.push_back(user.loginId);
    Announce(*room, MemberNotice::Joined, user);
    Publish(*room);
}

void StandInLobby::Leave(User& user, int number) {
    const int code = !rooms_.contains(number) ? result::kNoSuchRoom
                     : user.room != number    ? result::kFailed
                                              : result::kDone;
    Send<parser_res_leave_session>(user.connection, {code});
    if (code == result::kDone) TakeOutOfRoom(user);
}

void StandInLobby::Delete(User& user, int number) {
    Room* room = FindRoom(number);
    const int code = !room ? result::kNoSuchRoom : room->Owner() != user.loginId ? result::kFailed : result::kDone;
    Send<parser_res_delete_session>(user.connection, {code});
    if (code == result::kDone) RemoveRoom(*room);
}

/// A room does not outlast its owner's stay.
void StandInLobby::TakeOutOfRoom(User& user) {
    Room* room = FindRoom(user.room);
    if (room == nullptr) return;
    if (room->Owner() == user.loginId) return RemoveRoom(*room);
    EndStay(user);
    std::erase(room->members, user.loginId);
    Announce(*room, MemberNotice::Left, user);
    Publish(*room);
}

void StandInLobby::RemoveRoom(Room& room) {
    const int number = room.number;
    for (const int member : room.members) EndStay(users_.at(member));
    rooms_.erase(number);
    Broadcast<parser_req_delete_session>({.room = number});
}

void StandInLobby::EndStay(User& user) {
    if (user.game) Send<::parser_session_logout_request>(*user.game, {});
    user.game.reset();
    user.room = kNoRoom;
    user.phase = MemberPhase::Idle;
}

}  // namespace test
