#include "netengine/client/session.h"

#include "core/util/format.h"
#include "netengine/client/client_protocol.h"
#include "netengine/message/engine_messages.h"

namespace orv_qsp {

bool session::connect(const std::string& host, const std::string& port) {
    orv::connection* made = nullptr;
    if (orv::net_connect(protocol_.sockets_, host, port, made) != orv::result::ok) return false;
    if (orv::connection* earlier = connection()) earlier->close();
    connection_ = *made;
    state_ = session_status::opening;
    regist_parser(message_id::kCloseNotice, create<parser_close_notice>);
    return true;
}

void session::disconnect() {
    state_ = session_status::closed;
    if (orv::connection* link = connection()) {
        outgoing_.run(*link);
        link->close();
    }
}

// Closing also hangs up: a session that let go of its connection without closing it would leave the connection open
// and its record taken, with nobody to read it.
void session::close() {
    ended_ = true;
    outgoing_.clear();
    callbacks_.clear();
    mayTake_ = nullptr;
    disconnect();
    protocol_.delete_ended_sessions();
}

void session::send(std::uint16_t id, in_param record) {
    auto message = require_parser(id);
    message->set_param({.value = value_}, record);
    post(std::move(message));
}

void session::send_close() {
    send(message_id::kCloseNotice);
}

session_status session::status() const {
    return connection_.is_connected() ? state_ : static_cast<session_status>(connection_.state());
}

orv::message_counts session::pending() const {
    return connection() != nullptr ? connection()->pending_messages() : orv::message_counts{};
}

std::unique_ptr<parser> session::require_parser(std::uint16_t id) const {
    auto message = create_parser(id);
    if (!message) throw std::runtime_error(Format("プロトコルが作れない。(0x%04x)", id));
    return message;
}

void session::update() {
    dispatch();
    if (ended_) return;
    tasks_.run();
    pack_output();
}

void session::pack_output() {
    if (orv::connection* link = connection()) outgoing_.run(*link);
}

void session::dispatch() {
    while (!ended_ && connection() != nullptr && (!mayTake_ || mayTake_())) {
        const orv::byte_span bytes = connection()->pop_message();
        if (bytes.empty()) return;
        try {
            deliver(bytes);
        } catch (const std::runtime_error& error) {
            if (!errorHandler_) throw;
            errorHandler_(error);
        }
    }
}

void session::deliver(orv::byte_span bytes) {
    const std::uint16_t id = orv::peek<orv::message_head>(bytes, 0).id;
    if (id == message_id::kKeepAliveExpired && !create_parser(id)) {
        // The server has given us up. A session that wants to decide for itself registers the message.
        connection()->drop();
        return;
    }
    const auto message = require_parser(id);
    // Too short for its head or too long for its parser, a message is dropped unread. Offered with an empty body it
    // would pass for a real one: a four-byte 0x9321 would admit this session under value 0.
    if (!message->accepts(bytes.size())) return;
    message->load(bytes);
    callbacks_.offer({*message});
}

}  // namespace orv_qsp
