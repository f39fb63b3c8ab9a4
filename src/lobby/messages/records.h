#pragma once

// The payloads of the lobby messages, their fields in wire order. The server calls a room a "session".

#include <cstdint>

#include "lobby/messages/text_field.h"

namespace lobby {

/// Shown as 1.08.
inline constexpr int kProtocolVersion = 108;

inline constexpr std::int32_t kNoRoom = -1;
inline constexpr std::int32_t kNobody = -1;

/// 0x00BBGGRR.
using Colour = std::uint32_t;

inline constexpr std::uint16_t kRoomLocked = 0x0001;
inline constexpr std::uint16_t kRoomRunning = 0x0100;

/// The low four bits of a chat message's channel. Bits 12 to 15 may name a kind of line.
enum class Channel : std::uint32_t { Global = 0, Room = 1 };

/// How far a member's game has come. The server may send other values, which count as idle.
enum class MemberPhase : std::int32_t { Idle = 0, Launching = 2, Playing = 3 };

enum class MemberNotice : std::int32_t { Joined = 0, Left = 1, Kicked = 2, Launching = 3, InGame = 4, GameEnded = 5 };

/// The state in `notify_start_game`.
enum class GameStart : std::int32_t { NotRunning = -1, HostStarted = 0 };

/// The state in `res_session_state`.
enum class RoomState : std::int32_t { Idle = 0, Running = 1 };

enum class StatusQuery : std::int32_t { Population = 0, Statistics = 1 };

enum class AdminControl : std::int32_t {
    MaintenanceOff = 0,
    MaintenanceOn = 1,
    SetLimit = 2,
    Reload = 4,
    LogInterval = 5,
};

/// The `result` of the replies.
namespace result {

inline constexpr std::int32_t kDone = 0;
inline constexpr std::int32_t kFailed = -1;
inline constexpr std::int32_t kNoSuchRoom = -2;
inline constexpr std::int32_t kNotLoggedIn = -3;

// To a login.
inline constexpr std::int32_t kLoggedIn = 1;
inline constexpr std::int32_t kNameInUse = -2;
inline constexpr std::int32_t kServerBusy = -8;
inline constexpr std::int32_t kMaintenance = -9;
inline constexpr std::int32_t kWrongVersion = -10;
inline constexpr std::int32_t kBadName = -11;

// To the creation of a room.
inline constexpr std::int32_t kRoomExists = -2;
inline constexpr std::int32_t kBadTitle = -11;
inline constexpr std::int32_t kBadDescription = -12;

// To a join.
inline constexpr std::int32_t kRoomFull = -4;
inline constexpr std::int32_t kLocked = -5;
inline constexpr std::int32_t kWrongPassword = -6;
inline constexpr std::int32_t kGameRunning = -7;

// To a kick.
inline constexpr std::int32_t kNotPermitted = -4;
inline constexpr std::int32_t kIsOwner = -5;
inline constexpr std::int32_t kNoSuchMember = -6;

}  // namespace result

/// A payload that is one number.
template <class Number>
struct single {
    Number value{};
    static void fields(auto& self, auto& io) { io(self.value); }
};
using word = single<std::int32_t>;

/// A room and somebody in it: a member id, or in the game-start messages a login id.
struct room_and_id {
    std::int32_t room = 0;
    std::int32_t id = 0;
    static void fields(auto& self, auto& io) { io(self.room, self.id); }
};

template <class State>
struct state_report {
    std::int32_t value = 0;
    State state{};
    static void fields(auto& self, auto& io) { io(self.value, self.state); }
};

struct room_result {
    std::int32_t result = 0;
    std::int32_t room = 0;
    std::int32_t member_id = 0;
    static void fields(auto& self, auto& io) { io(self.result, self.room, self.member_id); }
};

struct session_member {
    std::int32_t login_id = 0;
    MemberPhase phase{};
    TextField<"session_member", "member_name", 32> member_name;
    static void fields(auto& self, auto& io) { io(self.login_id, self.phase, self.member_name); }
};

struct user_information {
    std::int32_t login_id = 0;
    MemberPhase phase{};
    TextField<"user_information", "member_name", 32> member_name;
    std::int32_t room = 0;
    std::array<std::uint32_t, 4> further{};
    static void fields(auto& self, auto& io) {
        io(self.login_id, self.phase, self.member_name, self.room, self.further);
    }
};

struct res_user_information {
    std::uint32_t presence = 0;  ///< 0 ends the list.
    user_information user;
    static void fields(auto& self, auto& io) { io(self.presence, self.user); }
};

struct MemberList {
    std::uint8_t size = 0;
    std::array<session_member, 8> members{};

    void write(orv::field_writer& out) const {
        CheckSize("write", "send_session_list", "member_list", size, members.size());
        out.counted8(std::span(members).first(size));
    }

    void read(orv::field_reader& in) {
        in(size);
        CheckSize("read", "send_session_list", "member_list", size, members.size());
        members = {};
        in.elements(std::span(members).first(size));
    }
};

struct send_session_list {
    std::uint32_t presence = 0;  ///< 0 carries no room and ends the list.
    std::int32_t room = 0;
    std::uint32_t third_value = 0;
    std::uint32_t fourth_value = 0;
    TextField<"send_session_list", "session_title", 32> session_title;
    TextField<"send_session_list", "session_description", 512, std::uint16_t> session_description;
    session_member owner;
    std::uint16_t status = 0;
    std::uint16_t max_members = 0;
    std::uint16_t current_members = 0;
    MemberList member_list;
    static void fields(auto& self, auto& io) {
        io(self.presence, self.room, self.third_value, self.fourth_value, self.session_title, self.session_description,
           self.owner, self.status, self.max_members, self.current_members, self.member_list);
    }
};

struct req_login {
    std::uint32_t version = 0;
    std::uint32_t administrator = 0;
    TextField<"req_login", "login_id", 16> login_id;
    TextField<"req_login", "login_id_w", 34> login_id_w;
    TextField<"req_login", "login_pass", 16> login_pass;
    static void fields(auto& self, auto& io) {
        io(self.version, self.administrator, self.login_id, self.login_id_w, self.login_pass);
    }
};

struct res_login {
    std::int32_t result = 0;
    session_member member;
    TextField<"res_login", "information", 128> information;
    static void fields(auto& self, auto& io) { io(self.result, self.member, self.information); }
};

struct req_create_session {
    TextField<"req_create_session", "title", 64> title;
    TextField<"req_create_session", "title_w", 130> title_w;
    TextField<"req_create_session", "comment", 512, std::uint16_t> comment;
    std::uint16_t max_members = 0;
    TextField<"req_create_session", "lock_password", 16> lock_password;
    static void fields(auto& self, auto& io) {
        io(self.title, self.title_w, self.comment, self.max_members, self.lock_password);
    }
};

struct req_join_session {
    std::int32_t room = 0;
    TextField<"req_join_session", "lock_password", 16> lock_password;
    static void fields(auto& self, auto& io) { io(self.room, self.lock_password); }
};

struct req_delete_session {
    std::int32_t room = 0;
    std::int32_t member_id = 0;
    TextField<"req_delete_session", "lock_password", 16> lock_password;
    static void fields(auto& self, auto& io) { io(self.room, self.member_id, self.lock_password); }
};

template <Literal Record>
struct chat_record {
    std::uint32_t channel = 0;
    std::int32_t room = 0;
    Colour colour = 0;
    std::uint32_t reserved = 0;
    TextField<Record, "member_name", 32> member_name;
    TextField<Record, "chat_message", 128> chat_message;
    static void fields(auto& self, auto& io) {
        io(self.channel, self.room, self.colour, self.reserved, self.member_name, self.chat_message);
    }
};
using req_chat = chat_record<"req_chat">;
using session_announce_request = chat_record<"session_announce_request">;

struct error_msg {
    std::array<std::uint16_t, 2> codes{};
    TextField<"error_msg", "err_str", 128> err_str;
    static void fields(auto& self, auto& io) { io(self.codes, self.err_str); }
};

struct req_admin_disconnect {
    static constexpr std::int32_t kEverybody = 0;
    static constexpr std::int32_t kOneUser = 1;

    std::int32_t scope = 0;
    std::int32_t login_id = 0;
    std::int32_t value = 0;
    static void fields(auto& self, auto& io) { io(self.scope, self.login_id, self.value); }
};

struct req_admin_activate_account {
    std::uint32_t value = 0;
    TextField<"req_admin_activate_account", "account_id", 16> account_id;
    static void fields(auto& self, auto& io) { io(self.value, self.account_id); }
};

struct req_admin_control_server {
    AdminControl command{};
    std::int32_t argument = 0;
    TextField<"req_admin_control_server", "chat_message", 128> chat_message;
    static void fields(auto& self, auto& io) { io(self.command, self.argument, self.chat_message); }
};

struct req_admin_system_msg {
    std::uint16_t channel = 0;
    std::int32_t room = 0;
    Colour colour = 0;
    std::uint32_t reserved = 0;
    TextField<"req_admin_system_msg", "member_name", 32> member_name;
    TextField<"req_admin_system_msg", "chat_message", 128> chat_message;
    static void fields(auto& self, auto& io) {
        io(self.channel, self.room, self.colour, self.reserved, self.member_name, self.chat_message);
    }
};

struct req_admin_countdown {
    std::uint32_t start = 0;
    std::int64_t end_time = 0;  ///< Seconds since 1970.
    TextField<"req_admin_countdown", "chat_message", 128> chat_message;
    static void fields(auto& self, auto& io) { io(self.start, self.end_time, self.chat_message); }
};

struct server_statistics {
    std::int32_t first = 0;
    std::int32_t version = 0;
    std::int32_t population = 0;
    std::int32_t rooms = 0;
    std::array<std::int32_t, 2> middle{};
    std::int32_t max_limit = 0;
    std::array<std::int32_t, 3> last{};
    static void fields(auto& self, auto& io) {
        io(self.first, self.version, self.population, self.rooms, self.middle, self.max_limit, self.last);
    }
};

struct server_population {
    std::int32_t users = 0;
    std::int32_t rooms = 0;
    static void fields(auto& self, auto& io) { io(self.users, self.rooms); }
};

struct notify_member_msg {
    MemberNotice kind{};
    std::int32_t room = 0;
    std::int32_t login_id = 0;
    TextField<"notify_member_msg", "member_name", 32> member_name;
    static void fields(auto& self, auto& io) { io(self.kind, self.room, self.login_id, self.member_name); }
};

struct session_request {
    std::int32_t login_id = 0;
    std::uint16_t room = 0;
    static void fields(auto& self, auto& io) { io(self.login_id, self.room); }
};

struct session_login_ok {
    std::int32_t member_bit = 0;
    TextField<"session_login_ok", "member_name", 32> member_name;
    static void fields(auto& self, auto& io) { io(self.member_bit, self.member_name); }
};

}  // namespace lobby
