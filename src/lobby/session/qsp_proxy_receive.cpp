// What each received message means.

#include "core/util/format.h"
#include "lobby/messages/messages.h"
#include "lobby/session/qsp_proxy.h"

namespace lobby {
namespace {

using Event = std::function<void(LobbyEvents&)>;

struct Refusal {
    std::int32_t result;
    ErrorCode error;
};

constexpr Refusal kCreateRefusals[] = {
    {result::kFailed, ErrorCode::CreateFailed},           {result::kRoomExists, ErrorCode::RoomExists},
    {result::kNotLoggedIn, ErrorCode::NotLoggedIn},       {result::kBadTitle, ErrorCode::BadTitle},
    {result::kBadDescription, ErrorCode::BadDescription},
};
constexpr Refusal kJoinRefusals[] = {
    {result::kFailed, ErrorCode::JoinFailed},       {result::kNoSuchRoom, ErrorCode::RoomNotFound},
    {result::kNotLoggedIn, ErrorCode::NotLoggedIn}, {result::kRoomFull, ErrorCode::RoomFull},
    {result::kLocked, ErrorCode::RoomLocked},       {result::kWrongPassword, ErrorCode::WrongPassword},
    {result::kGameRunning, ErrorCode::GameRunning},
};
constexpr Refusal kLeaveRefusals[] = {
    {result::kFailed, ErrorCode::LeaveFailed},
    {result::kNoSuchRoom, ErrorCode::RoomNotFound},
    {result::kNotLoggedIn, ErrorCode::NotLoggedIn},
};
constexpr Refusal kKickRefusals[] = {
    {result::kFailed, ErrorCode::KickFailed},       {result::kNoSuchRoom, ErrorCode::RoomNotFound},
    {result::kNotLoggedIn, ErrorCode::NotLoggedIn}, {result::kNotPermitted, ErrorCode::NotPermitted},
    {result::kIsOwner, ErrorCode::CannotKickOwner}, {result::kNoSuchMember, ErrorCode::MemberNotFound},
};
constexpr Refusal kDeleteRefusals[] = {
    {result::kFailed, ErrorCode::DeleteFailed},
    {result::kNoSuchRoom, ErrorCode::RoomNotFound},
    {result::kNotLoggedIn, ErrorCode::NotLoggedIn},
};

ErrorCode ErrorOf(std::int32_t code, std::span<const Refusal> refusals) {
    const auto found = std::ranges::find(refusals, code, &Refusal::result);
    return found != refusals.end() ? found->error : ErrorCode::Unknown;
}

/// The event that calls a handler with copies of these arguments.
template <class... Parameters, class... Arguments>
Event Call(void (LobbyEvents::*handler)(Parameters...), Arguments... arguments) {
    return [=](LobbyEvents& window) { (window.*handler)(arguments...); };
}

Member MemberOf(const session_member& record) {
    return {record.login_id, record.phase, record.member_name.Text()};
}

Room RoomOf(const send_session_list& record) {
    Room room{.number = record.room,
              .thirdValue = record.third_value,
              .title = record.session_title.Text(),
              .description = record.session_description.Text(),
              .owner = MemberOf(record.owner),
              .status = record.status,
              .maxMembers = record.max_members,
              .currentMembers = record.current_members};
    const std::size_t valid = std::min<std::size_t>(record.member_list.size, record.current_members);
    for (const session_member& member : std::span(record.member_list.members).first(valid)) {
        room.members.push_back(MemberOf(member));
    }
    return room;
}

Event ChatEvent(const auto& line) {
    return Call(&LobbyEvents::OnChatLine, line.channel, line.room, line.member_name.Text(), line.chat_message.Text(),
                line.colour);
}

Event StatisticsEvent(const server_statistics& figures) {
    return [figures](LobbyEvents& window) {
        window.AddSystemLine(Channel::Global, "Server Statistics ----------");
        window.AddSystemLine(Channel::Global, Format("Server Version : %d", figures.version));
        window.AddSystemLine(Channel::Global, Format("Population     : %d", figures.population));
        window.AddSystemLine(Channel::Global, Format("Rooms          : %d", figures.rooms));
        window.AddSystemLine(Channel::Global, Format("Max Limit      : %d", figures.max_limit));
        window.AddSystemLine(Channel::Global, "---------------------------");
    };
}

/// The event of a message that cannot be a refusal; empty for one that means nothing to the client.
Event NewsOf(const orv_qsp::parser& message) {
    const auto number = [&] { return message.read<word>().value; };
    const auto serverEvent = [&](ServerEvent code) { return Call(&LobbyEvents::OnServerEvent, code, number(), 0); };
    const auto sessionEvent = [](SessionEvent code, int value) {
        return Call(&LobbyEvents::OnSessionEvent, code, value);
    };

    switch (message.id()) {
        case parser_req_logout::kId: return Call(&LobbyEvents::OnServerLogout, number());
        case parser_req_delete_session::kId:
            return Call(&LobbyEvents::OnRoomRemoved, message.read<req_delete_session>().room);
        case parser_req_chat::kId: return ChatEvent(message.read<req_chat>());
        case parser_session_announce_request::kId: return ChatEvent(message.read<session_announce_request>());
        case parser_server_statistics::kId: return StatisticsEvent(message.read<server_statistics>());
        case parser_notify_start_game::kId: {
            const auto notice = Payload<parser_notify_start_game>(message);
            return Call(&LobbyEvents::OnGameStartNotice, notice.value, notice.state);
        }
        case parser_res_session_state::kId: {
            const auto reply = Payload<parser_res_session_state>(message);
            return Call(&LobbyEvents::OnServerEvent, ServerEvent::RoomState, reply.value,
                        static_cast<int>(reply.state));
        }
        case parser_server_population::kId: {
            const auto population = message.read<server_population>();
            return Call(&LobbyEvents::OnPopulation, population.users, population.rooms);
        }
        case parser_res_user_information::kId: {
            const auto reply = message.read<res_user_information>();
            return reply.presence != 0 ? Call(&LobbyEvents::ShowUserLine, reply.user) : Event();
        }
        case parser_notify_member_msg::kId: {
            const auto notice = message.read<notify_member_msg>();
            return Call(&LobbyEvents::OnMemberNotice, notice.kind, notice.room, notice.login_id,
                        notice.member_name.Text());
        }
        case parser_res_admin_disconnect::kId: return serverEvent(ServerEvent::DisconnectResult);
        case parser_res_admin_activate_account::kId: return serverEvent(ServerEvent::ActivationResult);
        case parser_res_admin_control_server::kId: return serverEvent(ServerEvent::ControlResult);
        case parser_res_admin_system_msg::kId:
        case parser_res_admin_countdown::kId: return serverEvent(ServerEvent::SystemMessageResult);
        case parser_session_logout_request::kId: return serverEvent(ServerEvent::LogoutRequested);
        case parser_session_login_ok::kId:
            return sessionEvent(SessionEvent::LoginOk, message.read<session_login_ok>().member_bit);
        case parser_session_login_ng::kId:
            return sessionEvent(SessionEvent::LoginRefused, Payload<parser_session_login_ng>(message).value);
        case parser_session_client_closed::kId: return sessionEvent(SessionEvent::ClientClosed, number());
        default: return {};
    }
}

}  // namespace

bool qsp_proxy::OnMessage(const orv_qsp::client_message_argument& argument) {
    if (Event event = Translate(argument.message)) events_.push_back(std::move(event));
    return false;
}

Event qsp_proxy::Translate(const orv_qsp::parser& message) {
    const auto outcome = [this](std::int32_t code, Event done, std::span<const Refusal> refusals) {
        return code == result::kDone ? done : Error(ErrorOf(code, refusals));
    };
    const auto entry = [&](auto handler, std::span<const Refusal> refusals) {
        const auto reply = message.read<room_result>();
        return outcome(reply.result, Call(handler, reply.room, reply.member_id), refusals);
    };

    switch (message.id()) {
        case parser_send_session_list::kId: return OnRoomRecord(message.read<send_session_list>());
        case parser_res_login::kId: return OnLoginResult(message.read<res_login>());
        case parser_res_create_session::kId: return entry(&LobbyEvents::OnRoomCreated, kCreateRefusals);
        case parser_res_join_session::kId: return entry(&LobbyEvents::OnRoomJoined, kJoinRefusals);
        case parser_res_leave_session::kId: return OnLeaveResult(message.read<word>().value);
        case parser_res_kick_member::kId: return outcome(message.read<word>().value, {}, kKickRefusals);
        case parser_res_delete_session::kId:
            return outcome(message.read<word>().value, Call(&LobbyEvents::OnRoomDeleted), kDeleteRefusals);
        default: return NewsOf(message);
    }
}

Event qsp_proxy::OnRoomRecord(const send_session_list& record) {
    if (record.presence != 0) return Call(&LobbyEvents::OnRoomInfo, RoomOf(record));
    roomListRequested_ = false;
    return {};
}

Event qsp_proxy::OnLoginResult(const res_login& reply) {
    return [this, reply](LobbyEvents& window) {
        switch (reply.result) {
            case result::kLoggedIn:
                window.OnLoginOk(reply.member.login_id, reply.member.member_name.Text());
                return window.ShowAnnouncement(reply.information.Text());
            case result::kNameInUse: owner_.ShowErrorCode(ErrorCode::NameInUse); return window.RequestLogin();
            case result::kBadName: owner_.ShowErrorCode(ErrorCode::BadName); return window.RequestLogin();
            case result::kWrongVersion: owner_.ShowErrorCode(ErrorCode::WrongVersion); break;
            case result::kMaintenance: owner_.ShowServerNotice(ErrorCode::Maintenance, reply.information.Text()); break;
            case result::kServerBusy: owner_.ShowServerNotice(ErrorCode::ServerBusy, reply.information.Text()); break;
            default: owner_.ShowErrorCode(ErrorCode::LoginFailed); break;
        }
        window.OnServerLogout(0);
    };
}

Event qsp_proxy::OnLeaveResult(int code) {
    if (code == result::kDone) return Call(&LobbyEvents::OnRoomLeft, 0);
    return [this, code](LobbyEvents& window) {
        if (code == result::kNoSuchRoom) window.OnRoomLeft(-1);
        owner_.ShowErrorCode(ErrorOf(code, kLeaveRefusals));
    };
}

Event qsp_proxy::Error(ErrorCode code) {
    return [this, code](LobbyEvents&) { owner_.ShowErrorCode(code); };
}

}  // namespace lobby
