#include "netengine/socket/net_context.h"

#include <algorithm>

#include "netengine/crypto/random_pool.h"

namespace orv {
namespace {

constexpr int kMaxRounds = 10;

/// A dead peer never answers our close, and must not keep its record for ever.
constexpr std::uint32_t kCloseWaitSeconds = 10;

tcp_socket try_twice(tcp_socket (*open)(const socket_address&), const socket_address& address) {
    tcp_socket socket = open(address);
    return socket.is_open() ? std::move(socket) : open(address);
}

/// Null, and the socket closed, when no record is free.
connection* adopt_socket(net_context& context, tcp_socket socket, const socket_address& peer) {
    if (context.free.empty()) return nullptr;
    connection* record = context.free.front();
    context.free.erase(context.free.begin());
    record->attach(std::move(socket), peer);
    context.active.push_back(record);
    return record;
}

void accept_round(net_context& context) {
    for (const tcp_socket& listener : context.listeners) {
        if (!listener.is_open()) continue;
        socket_address peer;
        tcp_socket socket = listener.accept(peer);
        if (socket.is_open()) adopt_socket(context, std::move(socket), peer);
    }
}

// Every active socket is polled, however many there are. A set capped at 64 would keep a 65th registered and never
// read it: the relay's lobby link and its 64 clients make 65.
void poll_active(net_context& context) {
    context.poller.clear();
    for (const connection* record : context.active) context.poller.add(record->socket());
    context.poller.poll();
}

void handle_receive_failure(connection& record, step_result status) {
    if (status == step_result::peer_closed) record.set_event(connection_event::peer_closed);
    if (status == step_result::peer_closed && record.is_connected()) {
        record.begin_closing();
    } else {
        record.drop();
    }
}

void reuse_finished(net_context& context) {
    std::erase_if(context.closing, [&context](const net_context::released_connection& entry) {
        if (entry.record->state() != connection_state::closed && !entry.giveUp.passed()) return false;
        entry.record->reset();
        std::erase(context.active, entry.record);
        context.free.push_back(entry.record);
        return true;
    });
}

}  // namespace

result net_open(net_context& context, std::size_t listenSlots, std::uint16_t connections, std::size_t sendPoolBytes,
                std::size_t receivePoolBytes) {
    net_close(context);
    process_random_pool();

    context.poolMemory.reset(new (std::nothrow) std::uint8_t[sendPoolBytes + receivePoolBytes]);
    if (!context.poolMemory) return result::out_of_memory;
    const byte_span memory(context.poolMemory.get(), sendPoolBytes + receivePoolBytes);
    const auto sendPool = pool_create(memory.first(sendPoolBytes));
    const auto receivePool = pool_create(memory.last(receivePoolBytes));
    if (!sendPool || !receivePool) return result::out_of_memory;
    context.sendPool = *sendPool;
    context.receivePool = *receivePool;

    context.listeners.resize(listenSlots);
    for (std::uint16_t index = 0; index < connections; ++index) {
        context.free.push_back(&context.connections.emplace_back(context, index));
    }
    context.active.reserve(connections);
    context.closing.reserve(connections);
    context.poller.reserve(connections);
    return result::ok;
}

void net_close(net_context& context) {
    context.listeners.clear();
    context.free.clear();
    context.active.clear();
    context.closing.clear();
    context.connections.clear();
    context.sendPool = context.receivePool = {};
    context.poolMemory.reset();
}

result net_listen(net_context& context, const std::string& host, const std::string& port) {
    const auto slot = std::ranges::find(context.listeners, false, &tcp_socket::is_open);
    if (slot == context.listeners.end()) return result::no_room;
    socket_address address;
    // An address that does not resolve is a failure. Bound with what was resolved before it (any address, port 0),
    // the server would listen on a port that nobody knows and report that it had started.
    if (const result resolved = resolve(address, host, port); resolved != result::ok) return resolved;
    *slot = try_twice(tcp_socket::listen, address);
    return slot->is_open() ? result::ok : result::socket_failed;
}

std::uint16_t net_listening_port(const net_context& context) {
    return context.listeners.empty() ? 0 : context.listeners.front().local_address().port;
}

result net_connect(net_context& context, const std::string& host, const std::string& port, connection*& made) {
    made = nullptr;
    socket_address address;
    if (const result resolved = resolve(address, host, port); resolved != result::ok) return resolved;
    tcp_socket socket = try_twice(tcp_socket::connect, address);
    if (!socket.is_open()) return result::socket_failed;
    made = adopt_socket(context, std::move(socket), address);
    return made != nullptr ? result::ok : result::no_room;
}

void net_poll(net_context& context) {
    accept_round(context);
    for (int round = 0; round < kMaxRounds; ++round) {
        if (!net_read_round(context)) break;
    }
    net_write(context);
    reuse_finished(context);
}

void net_write(net_context& context) {
    for (int round = 0; round < kMaxRounds; ++round) {
        if (!net_write_round(context)) break;
    }
}

bool net_read_round(net_context& context) {
    poll_active(context);
    bool completed = false;
    for (std::size_t i = 0; i < context.active.size(); ++i) {
        if (!context.poller.ready(i)) continue;
        connection& record = *context.active[i];
        if (const step_result status = record.receive_step(); status != step_result::ok) {
            handle_receive_failure(record, status);
        }
        completed = completed || record.has_event(connection_event::frame_received);
    }
    return completed;
}

bool net_write_round(net_context& context) {
    // A send never waits, so a socket that is not ready simply makes no progress.
    bool completed = false;
    for (connection* record : context.active) {
        if (record->socket().is_open() && record->has_output()) {
            if (record->send_step() != step_result::ok) record->drop();
            completed = completed || record->has_event(connection_event::frame_sent);
        }
        record->continue_closing();
    }
    return completed;
}

void net_release(net_context& context, connection& record) {
    const bool ending = record.state() == connection_state::closing || record.state() == connection_state::closed;
    if (ending && !net_is_released(context, record)) context.closing.push_back({&record, deadline(kCloseWaitSeconds)});
}

bool net_is_released(const net_context& context, const connection& record) {
    return std::ranges::count(context.closing, &record, &net_context::released_connection::record) != 0;
}

}  // namespace orv
