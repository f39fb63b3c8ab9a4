// Dispatch, users and chat.

#include "support/lobby/stand_in_lobby.h"

#include <cstdio>

#include "game/messages/session_messages.h"
#include "netengine/host/host_messages.h"
#include "netengine/message/parser_abstract.h"

namespace test {

using namespace lobby;

namespace {

constexpr std::uint16_t kFamilyMask = 0xFF00;
constexpr std::uint16_t kLobbyFamily = 0xA000;
constexpr std::size_t kRememberedRequests = 1000;
constexpr int kUserLimit = 64;
constexpr char kWelcome[] = "テスト用ロビーサーバへようこそ。";

}  // namespace

void StandInLobby::Post(std::packaged_task<void()> job) {
    const std::scoped_lock hold(jobsLock_);
    jobs_.push_back(std::move(job));
}

void StandInLobby::Poll() {
    {
        const std::scoped_lock hold(jobsLock_);
        for (auto& job : jobs_) job();
        jobs_.clear();
    }
    lobby_object::Poll();
}

void StandInLobby::RefuseLogin(int code, const std::string& information) {
    loginRefusals_.push_back({.result = code, .information = Unpadded{information}});
}

void StandInLobby::BroadcastBytes(std::uint16_t id, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes(orv_qsp::contents_parser::kHeadSize);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    orv::poke(bytes, 0, id);
    orv::poke(bytes, sizeof id, static_cast<std::uint16_t>(bytes.size()));
    for (const auto& [loginId, user] : users_) {
        auto message = std::make_unique<orv_qsp::parser_abstract>();
        message->load(bytes);
        host().post_to_contents(user.connection, std::move(message));
    }
}

bool StandInLobby::OnMessage(const orv_qsp::parser& message) {
    try {
        if ((message.id() & kFamilyMask) == kLobbyFamily) {
            OnLobbyMessage(message);
        } else if (message.id() == ::parser_session_create_request::kId) {
            OnGameCreate(message);
        } else if (message.id() == ::parser_session_login_request::kId) {
            OnGameLogin(message);
        } else {
            return lobby_object::OnMessage(message);
        }
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "dropped a request: %s", error.what());
    }
    return true;
}

bool StandInLobby::OnNotice(std::uint16_t sessionNumber, const orv_qsp::parser& notice) {
    if (notice.id() == orv_qsp::message_id::kContentsClosed) {
        const Connection closed = notice.read<orv_qsp::contents_value_body>().value;
        if (User* user = UserAt(closed)) Logout(*user);
        OnGameClosed(closed);
    }
    return lobby_object::OnNotice(sessionNumber, notice);
}

void StandInLobby::OnLobbyMessage(const orv_qsp::parser& message) {
    Remember(message);
    if (User* user = UserAt(message.value())) return OnUserMessage(*user, message);
    if (message.id() == parser_req_login::kId) Login(message.value(), message.read<req_login>());
}

void StandInLobby::OnUserMessage(User& user, const orv_qsp::parser& message) {
    const Connection client = user.connection;
    switch (message.id()) {
        case parser_req_logout::kId: Logout(user); return Send<parser_req_logout>(client, {});
        case parser_req_session_list::kId: return SendRoomList(user);
        case parser_req_create_session::kId: return Create(user, message.read<req_create_session>());
        case parser_req_join_session::kId: return Join(user, message.read<req_join_session>());
        case parser_req_leave_session::kId: return Leave(user, message.read<room_and_id>().room);
        case parser_req_delete_session::kId: return Delete(user, message.read<req_delete_session>().room);
        case parser_req_chat::kId: return Chat(user, message.read<req_chat>());
        case parser_req_start_game::kId: return OnLaunch(user);
        case parser_req_server_status::kId: return SendStatus(user, Payload<parser_req_server_status>(message).value);
        case parser_req_user_information::kId: return SendUserList(user);
        case parser_req_session_state::kId: {
            const int number = message.read<word>().value;
            const Room* room = FindRoom(number);
            return Send<parser_res_session_state>(
                client, {number, room && room->running ? RoomState::Running : RoomState::Idle});
        }
        // Nobody administers this server.
        case parser_req_admin_disconnect::kId: return Send<parser_res_admin_disconnect>(client, {result::kFailed});
        case parser_req_admin_control_server::kId:
            return Send<parser_res_admin_control_server>(client, {result::kFailed});
        case parser_req_admin_system_msg::kId: return Send<parser_res_admin_system_msg>(client, {result::kFailed});
        case parser_req_admin_countdown::kId: return Send<parser_res_admin_countdown>(client, {result::kFailed});
        default: return;
    }
}

void StandInLobby::Remember(const orv_qsp::parser& request) {
    const bool periodic = request.id() == parser_req_server_status::kId &&
                          Payload<parser_req_server_status>(request).value == StatusQuery::Population;
    if (periodic) {
        ++statusRequests_;
        return;
    }
    requests_.emplace_back(request.message().begin(), request.message().end());
    if (requests_.size() > kRememberedRequests) requests_.pop_front();
}

session_member StandInLobby::RecordOf(const User& user) {
    return {user.loginId, user.phase, Unpadded{user.name}};
}

StandInLobby::User* StandInLobby::UserAt(Connection connection) {
    for (auto& [id, user] : users_) {
        if (user.connection == connection) return &user;
    }
    return nullptr;
}

void StandInLobby::Login(Connection connection, const req_login& request) {
    const auto refuse = [&](const res_login& refusal) { Send<parser_res_login>(connection, refusal); };
    if (!loginRefusals_.empty()) {
        refuse(loginRefusals_.front());
        return loginRefusals_.pop_front();
    }
    const std::string name = request.login_id.Text();
    if (request.version != kProtocolVersion) return refuse({result::kWrongVersion});
    if (name.empty()) return refuse({result::kBadName});
    for (const auto& [id, other] : users_) {
        if (other.name == name) return refuse({result::kNameInUse});
    }
    const int loginId = ++lastLoginId_;
    const User& user = users_[loginId] = {.connection = connection, .loginId = loginId, .name = name};
    Send<parser_res_login>(connection, {result::kLoggedIn, RecordOf(user), Unpadded{kWelcome}});
}

void StandInLobby::Logout(User& user) {
    TakeOutOfRoom(user);
    users_.erase(int{user.loginId});
}

void StandInLobby::Chat(const User& user, req_chat line) {
    line.member_name = Unpadded{user.name};
    line.room = user.room;
    if (Channel{line.channel} == Channel::Global) return Broadcast<parser_req_chat>(line);
    const Room* room = FindRoom(user.room);
    if (Channel{line.channel} == Channel::Room && room != nullptr) SendToRoom<parser_req_chat>(*room, line);
}

void StandInLobby::SendStatus(const User& user, StatusQuery query) {
    const int users = static_cast<int>(users_.size());
    const int rooms = static_cast<int>(rooms_.size());
    if (query == StatusQuery::Population) return Send<parser_server_population>(user.connection, {users, rooms});
    Send<parser_server_statistics>(
        user.connection, {.version = kProtocolVersion, .population = users, .rooms = rooms, .max_limit = kUserLimit});
}

void StandInLobby::SendUserList(const User& user) {
    for (const auto& [id, other] : users_) {
        Send<parser_res_user_information>(user.connection,
                                          {.presence = 1, .user = {id, other.phase, Unpadded{other.name}, other.room}});
    }
    Send<parser_res_user_information>(user.connection, {});
}

}  // namespace test
