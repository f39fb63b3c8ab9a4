#pragma once

#include "game/messages/client_game_parser.h"
#include "netengine/client/session.h"

/// One member's connection to its room, the host's or a client's: it knows the room's messages and heads the
/// outgoing ones. A message that cannot be understood is dropped and never leaves the protocol's update as an error.
class MemberLink {
public:
    /// Takes the session over. Its protocol must outlive the link or its `Close`.
    MemberLink(orv_qsp::session& session, std::uint16_t roomNumber, const orv::EpisCallback& onMessage);
    ~MemberLink();
    MemberLink(const MemberLink&) = delete;
    MemberLink& operator=(const MemberLink&) = delete;

    /// Queues a game message; any other id is a fatal stop.
    void Send(MemberBit sender, MemberBit receivers, double stamp, std::uint16_t id, orv_qsp::in_param body);

    /// Disconnects, gives the last messages up to `updates` protocol updates to leave, and ends the session.
    void Close(int updates, std::uint32_t sleepMilliseconds);

    /// Null after `Close`.
    orv_qsp::session* Session() const { return session_; }
    std::uint16_t RoomNumber() const { return roomNumber_; }

private:
    orv_qsp::session* session_;
    std::uint16_t roomNumber_;
};
