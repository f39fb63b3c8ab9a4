#include "netengine/client/secure_session.h"

#include "netengine/client/key_exchange_task.h"

namespace orv_qsp {

bool secure_session::connect(const std::string& host, const std::string& port) {
    if (!session::connect(host, port)) return false;
    add_task(std::make_unique<key_exchange_task>(*this));
    return true;
}

void secure_session::send(std::uint16_t id, in_param record) {
    if (id < message_id::kFirstApplication) return session::send(id, record);
    auto message = require_parser(id);
    if (message->write(value(), kNoServer, record)) post(std::move(message));
}

void secure_session::fail(std::uint16_t code) {
    failure_ = code;
    set_state(session_status::closed);
}

}  // namespace orv_qsp
