#pragma once

#include <optional>

#include "netengine/crypto/key_agreement.h"
#include "netengine/host/host_protocol.h"

namespace orv_qsp {

/// The server's side of the exchange that opens a connection, from the client's open request on. It leaves the
/// connection admitted or closed, within 30 seconds.
class server_key_exchange_task final : public task {
public:
    server_key_exchange_task(host_protocol& host, orv::connection& connection);

    bool run() override;
    void finish() override;

private:
    enum class stage { making_offer, awaiting_key, awaiting_entry_request, awaiting_lobby, admitted };

    bool on_client_message(const connection_message_argument& argument);
    bool on_lobby_reply(const client_message_argument& argument);
    void make_offer();
    void agree_on_key(const parser& answer);
    void ask_lobby();
    void reply(std::uint16_t id, in_param record = {});
    void refuse(std::uint16_t id, std::uint16_t code);

    host_protocol& host_;
    orv::connection_ref connection_;
    orv::callback_handle callback_;
    orv::deadline timeLimit_;
    stage stage_ = stage::making_offer;
    orv::key_agreement agreement_;
    std::uint16_t lobby_ = kNoServer;
    std::optional<host_protocol::reply_key> lobbyRequest_;
};

}  // namespace orv_qsp
