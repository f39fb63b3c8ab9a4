#pragma once

// The messages by which programs create, join and leave the game session of a room. Behind the engine's client
// head each has a u16 route, 0xFFFF as a program sends it.

#include <span>

#include "game/messages/member.h"
#include "netengine/message/parser_factory.h"
#include "netengine/message/typed_message.h"

struct SessionRequest {
    std::uint32_t loginId = 0;
    std::uint16_t roomNumber = 0;
    static void fields(auto& self, auto& io) { io(self.loginId, self.roomNumber); }
};

struct SessionRefusal {
    static constexpr std::uint16_t kRefused = 0xFFFF;

    std::uint16_t code = 0;
    static void fields(auto& self, auto& io) { io(self.code); }
};

struct MemberBitBody {
    MemberBit memberBit = 0;
    static void fields(auto& self, auto& io) { io(self.memberBit); }
};

struct LogoutRequest {
    std::uint32_t value = 0;  ///< Its meaning is the lobby server's affair.
    static void fields(auto& self, auto& io) { io(self.value); }
};

struct MEMBER_RECORD {
    MemberBit memberBit = 0;
    std::uint8_t nameLength = 0;
    MemberName name{};

    void write(orv::field_writer& out) const;
    void read(orv::field_reader& in);
};

/// A line from the server. The texts are code page 932.
struct ANNOUNCE_RECORD {
    std::array<std::uint32_t, 4> values{};  ///< Their meaning is the lobby server's affair.
    std::uint8_t nameLength = 0;
    MemberName name{};
    std::uint8_t messageLength = 0;
    std::array<char, 128> message{};

    void write(orv::field_writer& out) const;
    void read(orv::field_reader& in);
};

// Records one after another. A length beyond its field throws `std::runtime_error`.
void _write_session_login_ok(orv::field_writer& out, std::span<const MEMBER_RECORD> records);
void _read_session_login_ok(orv::field_reader& in, std::span<MEMBER_RECORD> records);
void _write_session_announce_request(orv::field_writer& out, std::span<const ANNOUNCE_RECORD> records);
void _read_session_announce_request(orv::field_reader& in, std::span<ANNOUNCE_RECORD> records);

using parser_session_create_request = orv_qsp::contents_message<0xB000, SessionRequest>;
using parser_session_create_ok = orv_qsp::contents_message<0xB001, MemberBitBody>;
using parser_session_create_ng = orv_qsp::contents_message<0xB002, SessionRefusal>;
using parser_session_login_request = orv_qsp::contents_message<0xB010, SessionRequest>;
using parser_session_login_ok = orv_qsp::contents_message<0xB011, MEMBER_RECORD>;
using parser_session_login_ng = orv_qsp::contents_message<0xB012, SessionRefusal>;
using parser_session_client_closed = orv_qsp::contents_message<0xB020, MemberBitBody>;
using parser_session_logout_request = orv_qsp::contents_message<0xB021, LogoutRequest>;
using parser_session_announce_request = orv_qsp::contents_message<0xB022, ANNOUNCE_RECORD>;

using SessionCreateMessages =
    orv_qsp::message_set<parser_session_create_request, parser_session_create_ok, parser_session_create_ng>;
using SessionMemberMessages = orv_qsp::message_set<parser_session_login_request, parser_session_login_ok,
                                                   parser_session_login_ng, parser_session_client_closed>;
