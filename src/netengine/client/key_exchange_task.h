#pragma once

#include <optional>

#include "netengine/client/secure_session.h"
#include "netengine/message/engine_messages.h"

namespace orv_qsp {

/// The client's side of the exchange that opens a connection. It leaves the session ready, with a keep-alive task,
/// or failed.
class key_exchange_task final : public task {
public:
    explicit key_exchange_task(secure_session& session);

    bool run() override;
    void finish() override;

private:
    bool on_reply(const client_message_argument& argument);
    void request(std::uint16_t id, in_param record = {});

    // Each follows an accepted request, and is true when the exchange is over.
    bool agree_on_key(orv::connection& connection);
    bool ask_for_entry(orv::connection& connection);
    bool enter();
    bool fail(std::uint16_t code);

    secure_session& session_;
    orv::callback_handle callback_;
    std::optional<std::uint16_t> lastRequest_;
    bool waiting_ = false;
    std::optional<refusal> refusal_;
    key_offer offer_;
    entry_grant grant_;
};

}  // namespace orv_qsp
