#include "game/session/member_link.h"

#include "core/util/debug.h"
#include "game/messages/game_messages.h"
#include "netengine/client/client_protocol.h"
#include "netengine/os/thread.h"

MemberLink::MemberLink(orv_qsp::session& session, std::uint16_t roomNumber, const orv::EpisCallback& onMessage)
    : session_(&session), roomNumber_(roomNumber) {
    SessionMemberMessages::regist(session);
    GameMessages::regist(session);
    orv_qsp::message_set<parser_session_logout_request>::regist(session);
    session.add_callback(onMessage);
    session.set_error_handler([](const std::runtime_error& error) { DebugOutputF("%s\n", error.what()); });
}

MemberLink::~MemberLink() {
    if (session_ != nullptr) session_->close();
}

void MemberLink::Send(MemberBit sender, MemberBit receivers, double stamp, std::uint16_t id, orv_qsp::in_param body) {
    if (!IsGameMessageId(id)) return FatalStop("client_game_parser 以外のメッセージが混入");
    if (session_ == nullptr || session_->connection_state() != orv::connection_state::connected) return;

    auto message = session_->create_parser(id);
    auto* game = dynamic_cast<client_game_parser*>(message.get());
    if (game == nullptr) {
        return FatalStop("msgtype [%x]は定義されていない\nクライアントでregist_parser()されていない可能性", id);
    }
    const GAME_MSG_HEADER header{.sessionValue = session_->value(),
                                 .roomNumber = roomNumber_,
                                 .senderBit = sender,
                                 .receivers = receivers,
                                 .stamp = stamp};
    if (game->build(header, body)) session_->post(std::move(message));
}

void MemberLink::Close(int updates, std::uint32_t sleepMilliseconds) {
    if (session_ == nullptr) return;
    session_->disconnect();
    for (; updates > 0 && session_->connection() != nullptr; --updates) {
        session_->protocol().update();
        orv::thread_sleep(sleepMilliseconds);
    }
    std::exchange(session_, nullptr)->close();
}
