#pragma once

// Every message between the lobby client and the lobby server. Reading or writing one whose text or member list is
// longer than its field throws `std::runtime_error`.

#include "lobby/messages/records.h"
#include "netengine/message/parser_factory.h"
#include "netengine/message/typed_message.h"

namespace lobby {

using parser_req_session_list = orv_qsp::contents_message<0xA001, word>;
using parser_send_session_list = orv_qsp::contents_message<0xA002, send_session_list>;
using parser_req_login = orv_qsp::contents_message<0xA003, req_login>;
using parser_res_login = orv_qsp::contents_message<0xA004, res_login>;
using parser_req_logout = orv_qsp::contents_message<0xA005, word>;
using parser_req_create_session = orv_qsp::contents_message<0xA006, req_create_session>;
using parser_res_create_session = orv_qsp::contents_message<0xA007, room_result>;
using parser_req_join_session = orv_qsp::contents_message<0xA008, req_join_session>;
using parser_res_join_session = orv_qsp::contents_message<0xA009, room_result>;
using parser_req_leave_session = orv_qsp::contents_message<0xA00A, room_and_id>;
using parser_res_leave_session = orv_qsp::contents_message<0xA00B, word>;
using parser_req_kick_member = orv_qsp::contents_message<0xA00C, room_and_id>;
using parser_res_kick_member = orv_qsp::contents_message<0xA00D, word>;
using parser_req_delete_session = orv_qsp::contents_message<0xA00E, req_delete_session>;
using parser_res_delete_session = orv_qsp::contents_message<0xA00F, word>;
using parser_req_chat = orv_qsp::contents_message<0xA017, req_chat>;
using parser_req_start_game = orv_qsp::contents_message<0xA01E, room_and_id>;
using parser_res_start_game = orv_qsp::contents_message<0xA01F, room_and_id>;
using parser_notify_start_game = orv_qsp::contents_message<0xA020, state_report<GameStart>>;
using parser_req_session_state = orv_qsp::contents_message<0xA021, word>;
using parser_res_session_state = orv_qsp::contents_message<0xA022, state_report<RoomState>>;
using parser_req_admin_disconnect = orv_qsp::contents_message<0xA023, req_admin_disconnect>;
using parser_res_admin_disconnect = orv_qsp::contents_message<0xA024, word>;
using parser_req_admin_activate_account = orv_qsp::contents_message<0xA025, req_admin_activate_account>;
using parser_res_admin_activate_account = orv_qsp::contents_message<0xA026, word>;
using parser_req_admin_control_server = orv_qsp::contents_message<0xA027, req_admin_control_server>;
using parser_res_admin_control_server = orv_qsp::contents_message<0xA028, word>;
using parser_req_admin_system_msg = orv_qsp::contents_message<0xA029, req_admin_system_msg>;
using parser_res_admin_system_msg = orv_qsp::contents_message<0xA02A, word>;
using parser_req_server_status = orv_qsp::contents_message<0xA02B, single<StatusQuery>>;
using parser_server_statistics = orv_qsp::contents_message<0xA02C, server_statistics>;
using parser_server_population = orv_qsp::contents_message<0xA02D, server_population>;
using parser_req_user_information = orv_qsp::contents_message<0xA02E, word>;
using parser_res_user_information = orv_qsp::contents_message<0xA02F, res_user_information>;
using parser_req_admin_countdown = orv_qsp::contents_message<0xA030, req_admin_countdown>;
using parser_res_admin_countdown = orv_qsp::contents_message<0xA031, word>;
using parser_notify_member_msg = orv_qsp::contents_message<0xA040, notify_member_msg>;
using parser_error_msg = orv_qsp::contents_message<0xA0FF, error_msg>;

// The game's session messages as the lobby client knows them: unlike the game's own, an empty text carries one byte.
using parser_session_create_request = orv_qsp::contents_message<0xB000, session_request>;
using parser_session_create_ok = orv_qsp::contents_message<0xB001, word>;
using parser_session_create_ng = orv_qsp::contents_message<0xB002, single<std::uint16_t>>;
using parser_session_login_request = orv_qsp::contents_message<0xB010, session_request>;
using parser_session_login_ok = orv_qsp::contents_message<0xB011, session_login_ok>;
using parser_session_login_ng = orv_qsp::contents_message<0xB012, single<std::uint16_t>>;
using parser_session_client_closed = orv_qsp::contents_message<0xB020, word>;
using parser_session_logout_request = orv_qsp::contents_message<0xB021, word>;
using parser_session_announce_request = orv_qsp::contents_message<0xB022, session_announce_request>;

using LobbyMessages = orv_qsp::message_set<
    parser_req_session_list, parser_send_session_list, parser_req_login, parser_res_login, parser_req_logout,
    parser_req_create_session, parser_res_create_session, parser_req_join_session, parser_res_join_session,
    parser_req_leave_session, parser_res_leave_session, parser_req_kick_member, parser_res_kick_member,
    parser_req_delete_session, parser_res_delete_session, parser_req_chat, parser_req_start_game, parser_res_start_game,
    parser_notify_start_game, parser_req_session_state, parser_res_session_state, parser_req_admin_disconnect,
    parser_res_admin_disconnect, parser_req_admin_activate_account, parser_res_admin_activate_account,
    parser_req_admin_control_server, parser_res_admin_control_server, parser_req_admin_system_msg,
    parser_res_admin_system_msg, parser_req_server_status, parser_server_statistics, parser_server_population,
    parser_req_user_information, parser_res_user_information, parser_req_admin_countdown, parser_res_admin_countdown,
    parser_notify_member_msg, parser_error_msg>;

using SessionMessages =
    orv_qsp::message_set<parser_session_create_request, parser_session_create_ok, parser_session_create_ng,
                         parser_session_login_request, parser_session_login_ok, parser_session_login_ng,
                         parser_session_client_closed, parser_session_logout_request, parser_session_announce_request>;

/// The payload of a received message of that class.
template <class Message>
typename Message::body_type Payload(const orv_qsp::parser& message) {
    return message.read<typename Message::body_type>();
}

}  // namespace lobby
