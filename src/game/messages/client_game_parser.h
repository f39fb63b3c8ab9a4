#pragma once

#include <memory>
#include <optional>

#include "game/messages/member.h"
#include "netengine/message/parser.h"

/// The stamp of a message that is executed on arrival, or that the host has yet to stamp.
inline constexpr double kUnstamped = -1.0;

constexpr bool IsGameMessageId(std::uint16_t id) {
    return id >= 0xD000 && id <= 0xDFFF;
}

/// A game message's head, behind its id and length.
struct GAME_MSG_HEADER {
    static constexpr std::size_t kWireSize = 28;

    std::uint32_t sessionValue = 0;
    std::uint16_t route = orv_qsp::kNoServer;
    std::uint16_t roomNumber = 0;
    MemberBit senderBit = 0;
    MemberBit receivers = 0;    ///< The members to which the server passes the message.
    double stamp = kUnstamped;  ///< The host's step time, in seconds, at which it is to be executed.

    static void fields(auto& self, auto& io) {
        io(self.sessionValue, self.route, self.roomNumber, self.senderBit, self.receivers, self.stamp);
    }
};

/// The head of any parser's message, a raw copy's too; nothing unless it is a game message with a whole head.
std::optional<GAME_MSG_HEADER> ReadGameHeader(const orv_qsp::parser& message);

/// A message that the server passes from member to member.
class client_game_parser : public orv_qsp::contents_parser {
public:
    /// Null when the message is of another family.
    static const client_game_parser* From(const orv_qsp::parser& message);

    /// Writes the whole message; false when there was no room.
    virtual bool build(const GAME_MSG_HEADER& header, orv_qsp::in_param body) = 0;

    /// The size of the body record in memory.
    virtual std::size_t max_body_size() const = 0;

    /// Whether the host keeps the message in its sender's queue to stamp it, rather than handling it on arrival.
    virtual bool queued() const = 0;

    /// A copy that outlives the received bytes.
    virtual std::unique_ptr<client_game_parser> clone() const = 0;

    GAME_MSG_HEADER header() const { return ReadGameHeader(*this).value_or(GAME_MSG_HEADER{}); }
    std::size_t head_size() const override { return GAME_MSG_HEADER::kWireSize; }
};
