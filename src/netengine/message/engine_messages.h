#pragma once

// The messages between a client and its server that belong to the engine.
//
// A connection opens with three requests, each answered by an "ok" or a refusal:
//
//     open   ->  <- generator, prime, server's public value
//     key    ->  client's public value; the answer is the first enciphered frame
//     entry  ->  <- session value, server number

#include "netengine/crypto/key_agreement.h"
#include "netengine/message/message_id.h"
#include "netengine/message/parser_factory.h"
#include "netengine/message/typed_message.h"

namespace orv_qsp {

/// Why a request was refused. A server may send codes other than these.
struct refusal {
    static constexpr std::uint16_t kUnavailable = 3;     ///< Timed out, no lobby, or out of numbers.
    static constexpr std::uint16_t kConnectionLost = 8;  ///< Never on the wire.

    std::uint16_t code = 0;
    static void fields(auto& self, auto& io) { io(self.code); }
};

struct key_offer {
    std::uint16_t generator = 0;
    orv::key_agreement::number prime{};
    orv::key_agreement::number publicValue{};
    static void fields(auto& self, auto& io) { io(self.generator, self.prime, self.publicValue); }
};

struct key_answer {
    orv::key_agreement::number publicValue{};
    static void fields(auto& self, auto& io) { io(self.publicValue); }
};

struct entry_grant {
    std::uint32_t sessionValue = 0;
    std::uint16_t serverNumber = 0;
    static void fields(auto& self, auto& io) { io(self.sessionValue, self.serverNumber); }
};

using parser_close_notice = fixed_client_message<message_id::kCloseNotice, no_body, 9>;
using parser_keep_alive_expired = fixed_client_message<message_id::kKeepAliveExpired, no_body, 9>;
using parser_keep_alive = fixed_client_message<message_id::kKeepAlive, no_body, 9>;

using key_exchange_messages = message_set<fixed_client_message<message_id::kOpenRequest, no_body, 9>,
                                          fixed_client_message<message_id::kOpenOk, key_offer, 42>,
                                          fixed_client_message<message_id::kOpenRefused, refusal, 10>,
                                          fixed_client_message<message_id::kKeyRequest, key_answer, 24>,
                                          fixed_client_message<message_id::kKeyOk, no_body, 9>,
                                          fixed_client_message<message_id::kKeyRefused, refusal, 10>,
                                          fixed_client_message<message_id::kEntryRequest, no_body, 9>,
                                          fixed_client_message<message_id::kEntryOk, entry_grant, 16>,
                                          fixed_client_message<message_id::kEntryRefused, refusal, 10>>;

}  // namespace orv_qsp
