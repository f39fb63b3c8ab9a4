#pragma once

// The messages within and between servers.

#include "netengine/message/engine_messages.h"

namespace orv_qsp {

struct session_number_body {
    std::uint16_t number = 0;
    static void fields(auto& self, auto& io) { io(self.number); }
};

struct contents_value_body {
    std::uint32_t value = 0;
    static void fields(auto& self, auto& io) { io(self.value); }
};

struct link_grant {
    std::uint16_t lobbyNumber = 0;
    std::uint16_t relayNumber = 0;
    static void fields(auto& self, auto& io) { io(self.lobbyNumber, self.relayNumber); }
};

/// What every server knows.
using host_engine_messages = message_set<host_message<message_id::kSessionClosed, session_number_body, 14>,
                                         host_message<message_id::kContentsClosed, contents_value_body, 16>,
                                         host_message<message_id::kShutdown, no_body, 13>, parser_close_notice,
                                         parser_keep_alive_expired, parser_keep_alive>;

/// A relay asks the lobby for a client's session value.
using admission_messages = message_set<host_message<message_id::kAdmitRequest, no_body, 13>,
                                       host_message<message_id::kAdmitOk, contents_value_body, 16>,
                                       host_message<message_id::kAdmitRefused, refusal, 14>>;

/// A relay asks the lobby for a server number.
using link_messages =
    message_set<host_message<message_id::kLinkRequest, no_body, 13>, host_message<message_id::kLinkOk, link_grant, 16>,
                host_message<message_id::kLinkRefused, refusal, 14>>;

}  // namespace orv_qsp
