#pragma once

#include <array>
#include <map>
#include <optional>

#include "game/NetWork/server_thread.h"
#include "game/messages/client_game_parser.h"
#include "netengine/host/allowance.h"

/// The in-process lobby: keeps one game session for each room and passes game messages among its members.
///
/// A connection is named by its session value. The member in place n has the member bit 1 << n.
class lobby_object : public ServerObject {
public:
    using Connection = std::uint32_t;

    // What a member other than the host may send: several times what the busiest player does.
    static constexpr std::size_t kMemberBurstBytes = 0x20000;
    static constexpr std::size_t kMemberBytesPerSecond = 0x8000;

    explicit lobby_object(ServerFlags& flags) : ServerObject("lobby", flags) {}

    bool OnMessage(const orv_qsp::parser& message) override;
    bool OnNotice(std::uint16_t sessionNumber, const orv_qsp::parser& notice) override;

    /// The creator's member bit; nothing while the room still has a session.
    std::optional<MemberBit> CreateSession(Connection connection, std::uint16_t room);

    /// Nothing when the room has no session, is full, or has lost its host.
    std::optional<MemberBit> JoinSession(Connection connection, std::uint16_t room);

    /// Frees all of the connection's places; a session ends with its last member.
    void RemoveConnection(Connection connection);

private:
    using Places = std::array<std::optional<Connection>, kMaxMembers>;

    bool PassOn(const orv_qsp::parser& message, const GAME_MSG_HEADER& header);
    bool IsFlooding(const orv_qsp::parser& message);
    void AnswerCreate(const orv_qsp::parser& request);
    void AnswerLogin(const orv_qsp::parser& request);
    void AnnounceClosed(Connection connection);

    std::map<std::uint16_t, Places> sessions_;
    std::map<Connection, orv_qsp::allowance> allowances_;
};
