#pragma once

// Reaching the room's server. Each of these updates the session's protocol until it has its answer.

#include "game/messages/member.h"
#include "netengine/client/client_protocol.h"

// A ready session, or null after a fatal stop. A server that cannot be reached is shown in a message box first.
orv_qsp::session* ConnectHost(const std::string& address, const std::string& port, orv_qsp::client_protocol& protocol);
orv_qsp::session* ConnectClient(const std::string& address, const std::string& port,
                                orv_qsp::client_protocol& protocol);

/// Creates the room's game session and gives the creator's member bit. A refusal or a lost connection is a fatal stop,
/// and gives 0.
MemberBit CreateSession(orv_qsp::session& session, std::uint16_t roomNumber, std::uint32_t loginId);
