// How a server addresses, queues and sends its messages.

#include "core/util/format.h"
#include "netengine/host/host_protocol.h"
#include "netengine/message/message_id.h"

namespace orv_qsp {
namespace {

/// One peer may hold this fraction of the send pool, so that one that stops reading cannot silence the others.
constexpr std::size_t kPoolShares = 8;

/// A client for which this much is waiting has stopped reading, and is dropped before it fills the server's memory.
constexpr std::size_t kMaxQueuedBytes = 0x2000000;

}  // namespace

// An unattached connection has no queue, so the message goes straight into its output.
void host_protocol::send_to_connection(orv::connection& connection, std::uint32_t value, std::uint16_t id,
                                       in_param record) {
    make_message(id, value, kNoServer, record)->post(connection);
    connection.flush();
}

void host_protocol::send_to_session(std::uint16_t number, std::uint32_t value, std::uint16_t id, in_param record) {
    post_to_session(number, make_message(id, value, number, record));
}

void host_protocol::send_to_contents(std::uint32_t value, std::uint16_t id, in_param record) {
    post_to_contents(value, make_message(id, value, kNoServer, record));
}

void host_protocol::broadcast(std::uint32_t value, std::uint16_t id, in_param record) {
    for (const auto& entry : sessions_) send_to_session(entry.first, value, id, record);
}

void host_protocol::post_to_session(std::uint16_t number, std::unique_ptr<parser> message) {
    if (const auto found = sessions_.find(number); found != sessions_.end()) {
        found->second.outgoing.push(std::move(message));
    }
}

void host_protocol::post_to_contents(std::uint32_t value, std::unique_ptr<parser> message) {
    const auto found = contents_.find(value);
    if (found == contents_.end()) return;
    contents_record& client = found->second;
    if (client.connection != orv::connection_ref()) return client.outgoing.push(std::move(message));

    // The relay delivers by the head: its own number, and the receiver's value.
    message->set_value(value);
    message->set_destination(client.link);
    post_to_session(client.link, std::move(message));
}

host_protocol::reply_key host_protocol::request(orv::connection& connection, std::uint16_t id, in_param record,
                                                const reply_callback& onReply) {
    send_to_connection(connection, nextReplyKey_, id, record);
    return await_reply(connection, onReply);
}

host_protocol::reply_key host_protocol::request(std::uint16_t sessionNumber, std::uint16_t id, in_param record,
                                                const reply_callback& onReply) {
    send_to_session(sessionNumber, nextReplyKey_, id, record);
    const auto found = sessions_.find(sessionNumber);
    return await_reply(found != sessions_.end() ? found->second.connection : orv::connection_ref(), onReply);
}

std::unique_ptr<parser> host_protocol::make_message(std::uint16_t id, std::uint32_t value, std::uint16_t destination,
                                                    in_param record) const {
    auto message = create_parser(id);
    if (!message) throw std::runtime_error(Format("ホストプロトコルが作れない。(0x%04x)", id));
    if (id >= message_id::kFirstApplication) {
        message->write(value, destination, record);
    } else {
        message->set_param({.value = value, .destination = destination, .source = serverNumber_}, record);
    }
    return message;
}

host_protocol::reply_key host_protocol::await_reply(orv::connection_ref connection, const reply_callback& onReply) {
    pendingReplies_[nextReplyKey_] = {connection, onReply.clone()};
    return nextReplyKey_++;
}

void host_protocol::run_send_queues() {
    const std::size_t share = sockets_.sendPool.memory.size() / kPoolShares;
    const auto run = [share](auto& record) {
        if (orv::connection* connection = record.connection.get()) record.outgoing.run(*connection, share);
    };
    for (auto& entry : sessions_) run(entry.second);
    for (auto& [value, client] : contents_) {
        run(client);
        if (client.outgoing.bytes() > kMaxQueuedBytes && client.connection.get()) client.connection.get()->drop();
    }
}

}  // namespace orv_qsp
