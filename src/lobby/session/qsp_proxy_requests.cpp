// What the client sends, and when it may.

#include "lobby/messages/messages.h"
#include "lobby/session/qsp_proxy.h"
#include "lobby/util/local_time.h"

namespace lobby {
namespace {

constexpr std::size_t kWideNameSourceBytes = 30;
constexpr std::size_t kWideTitleSourceBytes = 32;
constexpr int kSystemLineChannel = 0x3000;
constexpr Colour kAnnouncementColour = 0x0082EB;

}  // namespace

void qsp_proxy::SendLogin() {
    if (!connected_) return;
    Send<parser_req_login>({.version = kProtocolVersion,
                            .administrator = administrator_,
                            .login_id = Padded{accountName_},
                            .login_id_w = PaddedWide{accountName_, kWideNameSourceBytes},
                            .login_pass = Padded{password_}});
}

void qsp_proxy::SendLogout() {
    if (IsLoggedIn()) Send<parser_req_logout>({});
}

void qsp_proxy::SendSessionListRequest() {
    if (!IsLoggedIn() || roomListRequested_) return;
    Send<parser_req_session_list>({});
    roomListRequested_ = true;
}

void qsp_proxy::SendCreateSession(const NewRoom& room) {
    if (!IsLoggedIn()) return;
    Send<parser_req_create_session>({.title = Padded{room.title},
                                     .title_w = PaddedWide{room.title, kWideTitleSourceBytes},
                                     .comment = Padded{room.description},
                                     .max_members = static_cast<std::uint16_t>(room.maxMembers),
                                     .lock_password = Padded{room.password}});
}

void qsp_proxy::SendJoinSession(int room, const std::string& password) {
    if (IsLoggedIn()) Send<parser_req_join_session>({room, Padded{password}});
}

void qsp_proxy::SendLeaveSession(int room, int memberId) {
    if (IsLoggedIn()) Send<parser_req_leave_session>({room, memberId});
}

void qsp_proxy::SendDeleteSession(int room, int memberId, const std::string& password) {
    if (IsLoggedIn()) Send<parser_req_delete_session>({room, memberId, Padded{password}});
}

void qsp_proxy::SendChat(Channel channel, const std::string& text, Colour colour) {
    Send<parser_req_chat>({.channel = static_cast<std::uint32_t>(channel),
                           .room = room_,
                           .colour = colour,
                           .member_name = Padded{},
                           .chat_message = Padded{text}});
}

void qsp_proxy::SendGameStart() {
    Send<parser_req_start_game>({room_, loginId_});
}

void qsp_proxy::SendSessionStateRequest() {
    if (IsLoggedIn() && room_ != kNoRoom) Send<parser_req_session_state>({room_});
}

void qsp_proxy::SendStatusRequest() {
    Send<parser_req_server_status>({StatusQuery::Population});
}

void qsp_proxy::SendServerInfoRequest() {
    Send<parser_req_server_status>({StatusQuery::Statistics});
}

void qsp_proxy::SendUserListRequest() {
    Send<parser_req_user_information>({});
}

void qsp_proxy::SendAdminDisconnect(int scope, int loginId, int value) {
    if (MayAdminister()) Send<parser_req_admin_disconnect>({scope, loginId, value});
}

void qsp_proxy::SendAdminControl(AdminControl command, const std::string& text, int value) {
    if (MayAdminister()) Send<parser_req_admin_control_server>({command, value, Padded{text}});
}

void qsp_proxy::SendAdminSystemMessage(int targetKind, int room, const std::string& name, const std::string& text) {
    if (!MayAdminister()) return;
    Send<parser_req_admin_system_msg>({.channel = static_cast<std::uint16_t>(targetKind | kSystemLineChannel),
                                       .room = room,
                                       .colour = kAnnouncementColour,
                                       .member_name = Padded{name},
                                       .chat_message = Padded{text}});
}

void qsp_proxy::SendAdminCountdown(bool start, const std::string& dateTime, const std::string& text) {
    if (!MayAdminister()) return;
    Send<parser_req_admin_countdown>({start, dateTime.empty() ? 0 : ParseLocalTime(dateTime), Padded{text}});
}

}  // namespace lobby
