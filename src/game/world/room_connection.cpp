#include "game/world/room_connection.h"

#include <cstdio>
#include <optional>

#include "core/app/kr_frame.h"
#include "core/util/debug.h"
#include "game/messages/session_messages.h"
#include "netengine/os/thread.h"

namespace {

using orv_qsp::session_status;

constexpr std::uint32_t kHostPollMilliseconds = 4;
constexpr std::uint32_t kClientPollMilliseconds = 10;

void ReportUnreachable(const char* text) {
    if (KrFrame* frame = GetKrFrame()) frame->GetWindow()->ShowErrorBox(text);
    FatalStop("%s", text);
}

orv_qsp::session* Connect(const std::string& address, const std::string& port, orv_qsp::client_protocol& protocol,
                          const char* unreachableText, std::uint32_t pollMilliseconds) {
    orv_qsp::session* session = protocol.create_session();
    session->set_error_handler([](const std::runtime_error& error) { DebugOutputF("%s\n", error.what()); });
    if (!session->connect(address, port)) {
        session->close();
        ReportUnreachable(unreachableText);
        return nullptr;
    }
    while (session->status() == session_status::opening) {
        protocol.update();
        orv::thread_sleep(pollMilliseconds);
    }
    if (session->status() != session_status::ready) {
        session->close();
        FatalStop("セッション失敗");
        return nullptr;
    }
    std::puts("ゲームサーバーとのセッションに成功");
    std::fflush(stdout);
    return session;
}

}  // namespace

orv_qsp::session* ConnectHost(const std::string& address, const std::string& port, orv_qsp::client_protocol& protocol) {
    return Connect(address, port, protocol, "ホストは接続に失敗しました", kHostPollMilliseconds);
}

orv_qsp::session* ConnectClient(const std::string& address, const std::string& port,
                                orv_qsp::client_protocol& protocol) {
    return Connect(address, port, protocol, "クライアントは接続に失敗しました", kClientPollMilliseconds);
}

MemberBit CreateSession(orv_qsp::session& session, std::uint16_t roomNumber, std::uint32_t loginId) {
    std::optional<MemberBit> answer;
    SessionCreateMessages::regist(session);
    const orv::callback_handle callback = session.add_callback(orv::FunctionCallback<>([&](const auto& argument) {
        const orv_qsp::parser& message = argument.message;
        switch (message.id()) {
            case parser_session_create_ok::kId: answer = message.read<MemberBitBody>().memberBit; return true;
            case parser_session_create_ng::kId: answer = 0; return true;
            default: return false;
        }
    }));

    session.send(parser_session_create_request::kId, SessionRequest{loginId, roomNumber});
    while (!answer && session.status() == session_status::ready) {
        session.protocol().update();
        orv::thread_sleep(kHostPollMilliseconds);
    }
    session.remove_callback(callback);
    SessionCreateMessages::unregist(session);

    const MemberBit memberBit = answer.value_or(0);
    if (memberBit == 0) FatalStop("セッション作成に失敗");
    return memberBit;
}
