// How a server checks what arrives and hands it to the callbacks.

#include "netengine/host/host_messages.h"
#include "netengine/host/host_protocol.h"
#include "netengine/message/parser_abstract.h"

namespace orv_qsp {
namespace {

std::uint16_t id_of(orv::byte_view bytes) {
    return orv::peek<orv::message_head>(bytes, 0).id;
}

std::size_t head_size_for(std::uint16_t id) {
    if (id < message_id::kFirstClient) return host_parser::kHeadSize;
    return id < message_id::kFirstApplication ? client_parser::kHeadSize : contents_parser::kHeadSize;
}

bool is_reply(std::uint16_t id) {
    return id < message_id::kFirstClient && (id & 1) != 0;
}

}  // namespace

void host_protocol::dispatch(orv::connection& connection) {
    if (const auto session = sessionOf_.find(connection); session != sessionOf_.end()) {
        dispatch_session(connection, session->second);
    } else if (const auto contents = contentsOf_.find(connection); contents != contentsOf_.end()) {
        dispatch_contents(connection, contents->second);
    } else if (orv::net_is_released(sockets_, connection)) {
        while (!connection.pop_message().empty()) continue;
    } else {
        dispatch_unattached(connection);
    }
    if (connection.state() == orv::connection_state::closed) on_connection_closed(connection);
}

void host_protocol::dispatch_session(orv::connection& connection, std::uint16_t number) {
    while (sessions_.contains(number)) {
        const orv::byte_span bytes = connection.pop_message();
        if (bytes.empty()) return;
        const auto message = parse(bytes);
        if (!message || !may_speak_for(sessions_.at(number), number, *message)) continue;

        if (message->id() >= message_id::kFirstClient) {
            clientCallbacks_.offer({{*message}, number});
        } else {
            answer_request(connection, *message);
            sessionCallbacks_.offer({number, *message});
        }
    }
}

void host_protocol::dispatch_contents(orv::connection& connection, std::uint32_t value) {
    for (auto bytes = connection.pop_message(); !bytes.empty(); bytes = connection.pop_message()) {
        const auto message = parse(bytes);
        if (message && message->value() == value) clientCallbacks_.offer({{*message}, kNoServer});
    }
}

/// One message only: it may attach the connection, and so change where the next belongs.
void host_protocol::dispatch_unattached(orv::connection& connection) {
    const orv::byte_span bytes = connection.pop_message();
    if (connection.is_mute()) return connection.drop();  // Its record is needed for peers that speak.
    if (bytes.empty()) return;
    const auto message = create_parser(id_of(bytes));
    if (!message || !message->accepts(bytes.size())) return connection.close();

    message->load(bytes);
    if (!answer_request(connection, *message) && !connectionCallbacks_.offer({connection, *message})) {
        connection.close();
    }
}

/// An id without a creator gives a raw copy, which can still be passed on. Null for an impossible length.
std::unique_ptr<parser> host_protocol::parse(orv::byte_span bytes) const {
    auto message = create_parser(id_of(bytes));
    if (message ? !message->accepts(bytes.size()) : bytes.size() < head_size_for(id_of(bytes))) return nullptr;
    if (!message) message = std::make_unique<parser_abstract>();
    message->load(bytes);
    return message;
}

/// A relay speaks only for the clients that it had admitted.
bool host_protocol::may_speak_for(const session_record& peer, std::uint16_t number, const parser& message) const {
    const bool reportsClosed = message.id() == message_id::kContentsClosed;
    if (peer.kind != server_kind::relay || (message.id() < message_id::kFirstClient && !reportsClosed)) return true;
    const contents_record* client =
        find_contents(reportsClosed ? message.read<contents_value_body>().value : message.value());
    return client != nullptr && client->link == number;
}

bool host_protocol::answer_request(orv::connection& connection, const parser& message) {
    const auto pending = pendingReplies_.find(message.value());
    if (!is_reply(message.id()) || pending == pendingReplies_.end() || pending->second.connection != connection) {
        return false;
    }
    pendingReplies_.extract(pending).mapped().callback->invoke({message});
    return true;
}

}  // namespace orv_qsp
