#include "game/session/game_client.h"

#include "core/util/debug.h"
#include "game/messages/game_messages.h"

namespace {

constexpr int kCloseUpdates = 10;
constexpr std::uint32_t kCloseSleepMilliseconds = 16;

bool IsLost(const orv_qsp::session& session) {
    return session.status() != orv_qsp::session_status::opening && session.status() != orv_qsp::session_status::ready;
}

/// Only the host may steer this world.
bool MayBeObeyed(const client_game_parser& message) {
    const GAME_MSG_HEADER header = message.header();
    return header.senderBit == kHostBit || (message.id() == parser_GLOBAL_CHAT::kId && header.stamp == kUnstamped);
}

}  // namespace

game_client::game_client(orv_qsp::session& session, std::uint16_t roomNumber, std::uint32_t loginId)
    : link_(session, roomNumber, orv::MemberCallback(this, &game_client::OnMessage)), loginId_(loginId) {
    // Announcements are for the players; the host's own link leaves them unread.
    orv_qsp::message_set<parser_session_announce_request>::regist(session);
    session.set_intake([this] { return MayTakeMessage(); });
}

void game_client::UpdateJoin() {
    if (Session() == nullptr || !sessionAlive_) return;
    // Looked for in every step, those after the join request included: a client that has joined learns only here
    // that its connection is gone. Were the steps over once the request is out, a client whose host dies would wait
    // for good instead of ending its game.
    if (IsLost(*Session())) {
        DebugTrace("サーバーとの接続が切れました。");
        rejoinRequested_ = true;
        return;
    }

    if (joinStep_ == JoinStep::LogIn) {
        DebugTrace("step[%f] セッション参加\n", CurrentStepTime());
        Session()->send(parser_session_login_request::kId, SessionRequest{loginId_, link_.RoomNumber()});
        joinStep_ = JoinStep::AwaitLogin;
    } else if (joinStep_ == JoinStep::RequestJoin) {
        DebugTrace("step[%f] ゲームへの入場プロトコル送信\n", CurrentStepTime());
        Send(parser_join_game_request::kId, JoinRequest{name_}, true);
        Send(parser_TRANSUCTION_END::kId, {}, true);
        joinStep_ = JoinStep::AwaitJoin;
    }
}

void game_client::Send(std::uint16_t id, orv_qsp::in_param body, bool toHost) {
    link_.Send(memberBit_, toHost ? kHostBit : kAllButHost, kUnstamped, id, body);
}

void game_client::Close() {
    link_.Close(kCloseUpdates, kCloseSleepMilliseconds);
}

void game_client::SetMember(MemberBit memberBit, std::uint16_t dollNumber, const MemberName& name) {
    members_[memberBit] = {memberBit, dollNumber, name};
}

const MemberName* game_client::FindNameByDoll(std::uint16_t dollNumber) const {
    for (const auto& [bit, member] : members_) {
        if (member.dollNumber == dollNumber) return &member.name;
    }
    return nullptr;
}

const MemberName* game_client::FindNameByMember(MemberBit memberBit) const {
    const auto found = members_.find(memberBit);
    return found != members_.end() ? &found->second.name : nullptr;
}

bool game_client::OnMessage(const orv_qsp::client_message_argument& argument) {
    const client_game_parser* game = client_game_parser::From(argument.message);
    if (game == nullptr) return OnSessionMessage(argument.message);
    return MayBeObeyed(*game) && OnGameMessage(*game);
}

bool game_client::OnSessionMessage(const orv_qsp::parser& message) {
    switch (message.id()) {
        case parser_session_login_ok::kId: {
            const auto member = message.read<MEMBER_RECORD>();
            memberBit_ = member.memberBit;
            name_ = member.name;
            // Only the answer to our own login moves the join on. Counted up on every reply, a second one would pass
            // over the join request, or later over the step that takes the host's answer, and leave us waiting.
            if (joinStep_ == JoinStep::AwaitLogin) joinStep_ = JoinStep::RequestJoin;
            return true;
        }
        case parser_session_login_ng::kId: sessionAlive_ = false; return true;
        case parser_session_client_closed::kId:
            DebugTrace("ホストクライアントがクローズしたので、再入場する");
            rejoinRequested_ = true;
            return true;
        case parser_session_logout_request::kId: logoutRequested_ = true; return false;
        case parser_session_announce_request::kId:
            OnAnnounce(FieldText(message.read<ANNOUNCE_RECORD>().message));
            return false;
        default: return false;
    }
}

bool game_client::OnGameMessage(const client_game_parser& message) {
    switch (message.id()) {
        case parser_join_game_ok::kId:
            if (joinStep_ != JoinStep::AwaitJoin) return false;
            dollNumber_ = message.read<JoinGrant>().dollNumber;
            joinOk_ = true;
            joinStep_ = JoinStep::Joined;
            OnJoinAccepted();
            return true;
        case parser_join_game_ng::kId:
            if (joinStep_ != JoinStep::LogIn) return false;
            sessionAlive_ = false;
            return true;
        default: OnReceive(message); return true;
    }
}
