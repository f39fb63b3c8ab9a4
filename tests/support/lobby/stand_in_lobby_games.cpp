// The rooms' games. A game has a connection of its own, and names its player by login id.

#include "game/messages/session_messages.h"
#include "platform/text/encoding.h"
#include "support/lobby/stand_in_lobby.h"

namespace test {

using lobby::GameStart;
using lobby::MemberNotice;
using lobby::MemberPhase;

void StandInLobby::SetPhase(User& user, MemberPhase phase, MemberNotice notice) {
    Room& room = rooms_.at(user.room);
    user.phase = phase;
    if (room.Owner() == user.loginId) room.running = phase != MemberPhase::Idle;
    Announce(room, notice, user);
    Publish(room);
}

/// A game can be quicker to report than the lobby client that started it; the later report is then no news.
void StandInLobby::OnLaunch(User& user) {
    const Room* room = FindRoom(user.room);
    if (room == nullptr || user.phase != MemberPhase::Idle) return;
    if (room->running || room->Owner() == user.loginId) SetPhase(user, MemberPhase::Launching, MemberNotice::Launching);
}

/// Null for a game whose player is not in the room that it asks for.
StandInLobby::User* StandInLobby::PlayerOf(const orv_qsp::parser& request) {
    const auto body = request.read<SessionRequest>();
    const auto found = users_.find(static_cast<int>(body.loginId));
    return found != users_.end() && found->second.room == body.roomNumber ? &found->second : nullptr;
}

void StandInLobby::OnGameCreate(const orv_qsp::parser& request) {
    const Connection game = request.value();
    const auto bit = CreateSession(game, request.read<SessionRequest>().roomNumber);
    if (!bit) return Send<parser_session_create_ng>(game, {SessionRefusal::kRefused});
    Send<parser_session_create_ok>(game, {*bit});

    User* owner = PlayerOf(request);
    if (owner == nullptr) return;
    owner->game = game;
    OnLaunch(*owner);
    SetPhase(*owner, MemberPhase::Playing, MemberNotice::InGame);
    // Only now: a member's game that came before the session existed would be turned away.
    SendToRoom<lobby::parser_notify_start_game>(rooms_.at(owner->room), {owner->room, GameStart::HostStarted});
}

void StandInLobby::OnGameLogin(const orv_qsp::parser& request) {
    const Connection game = request.value();
    const auto bit = JoinSession(game, request.read<SessionRequest>().roomNumber);
    if (!bit) return Send<parser_session_login_ng>(game, {SessionRefusal::kRefused});

    User* player = PlayerOf(request);
    const MemberName name = MakeMemberName(platform::Utf8ToCp932(player != nullptr ? player->name : ""));
    Send<parser_session_login_ok>(game, {*bit, static_cast<std::uint8_t>(FieldText(name).size()), name});
    if (player == nullptr || player->game) return;
    player->game = game;
    OnLaunch(*player);
    SetPhase(*player, MemberPhase::Playing, MemberNotice::InGame);
}

void StandInLobby::OnGameClosed(Connection game) {
    for (auto& [id, user] : users_) {
        if (user.game != game) continue;
        user.game.reset();
        const Room& room = rooms_.at(user.room);
        if (room.Owner() == id) {
            // A member whose game never arrived has nothing left to wait for.
            for (const int member : room.members) {
                if (!users_.at(member).game) users_.at(member).phase = MemberPhase::Idle;
            }
            SendToRoom<lobby::parser_notify_start_game>(room, {room.number, GameStart::NotRunning});
        }
        SetPhase(user, MemberPhase::Idle, MemberNotice::GameEnded);
    }
}

}  // namespace test
