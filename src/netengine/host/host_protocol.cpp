// A server's life: opening, the loop, its peers' records, and how they and the server end.

#include "netengine/host/host_protocol.h"

#include <chrono>

#include "netengine/host/host_messages.h"

namespace orv_qsp {
namespace {

constexpr std::uint32_t kKeepAliveSeconds = 30;

/// In real time: a program's exit must not depend on anyone moving a clock.
constexpr std::chrono::milliseconds kShutdownGrace{500};

}  // namespace

class host_protocol::shutdown_task final : public task {
public:
    explicit shutdown_task(host_protocol& host) : host_(host) {}

    bool run() override {
        const bool outOfPatience = std::chrono::steady_clock::now() - began_ > kShutdownGrace;
        for (orv::connection* connection : host_.sockets_.active) {
            connection->close();
            if (outOfPatience) connection->drop();
        }
        return host_.sockets_.active.empty();
    }

    void finish() override { host_.state_ = state::stopped; }

private:
    host_protocol& host_;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

class host_protocol::keep_alive_checker final : public task {
public:
    explicit keep_alive_checker(host_protocol& host) : host_(host) {}

    bool run() override {
        host_.expire_silent_clients();
        return false;
    }

private:
    host_protocol& host_;
};

host_protocol::~host_protocol() {
    host_protocol::stop();
}

orv::result host_protocol::open(std::uint16_t serverNumber, std::size_t listenSlots, std::uint16_t connections,
                                std::size_t sendPoolBytes, std::size_t receivePoolBytes) {
    stop();
    state_ = state::serving;
    serverNumber_ = serverNumber;
    host_engine_messages::regist(*this);
    return orv::net_open(sockets_, listenSlots, connections, sendPoolBytes, receivePoolBytes);
}

orv::result host_protocol::start(std::uint16_t connections, std::size_t sendPoolBytes, std::size_t receivePoolBytes) {
    return open(kNoServer, 1, connections, sendPoolBytes, receivePoolBytes);
}

void host_protocol::stop() {
    tasks_.clear();
    sessionCallbacks_.clear();
    clientCallbacks_.clear();
    connectionCallbacks_.clear();
    forget_peers();
    orv::net_close(sockets_);
    state_ = state::stopped;
}

void host_protocol::update() {
    orv::net_poll(sockets_);
    // By index, because a callback may connect.
    for (std::size_t i = 0; i < sockets_.active.size(); ++i) dispatch(*sockets_.active[i]);
    tasks_.run();
    run_send_queues();
}

void host_protocol::serve() {
    while (state_ != state::stopped) update();
}

void host_protocol::shutdown() {
    if (state_ != state::serving) return;
    state_ = state::shutting_down;
    run_send_queues();
    forget_peers();
    sockets_.listeners.clear();
    for (orv::connection* connection : sockets_.active) connection->close();
    tasks_.add(std::make_unique<shutdown_task>(*this));
}

void host_protocol::register_session(std::uint16_t number, server_kind peerKind, orv::connection& connection) {
    sessions_.insert_or_assign(number, session_record{.kind = peerKind, .connection = connection});
    sessionOf_[connection] = number;
}

void host_protocol::register_contents(std::uint32_t value, orv::connection* connection, std::uint16_t link) {
    contents_record record{.link = link, .keepAlive = orv::deadline(kKeepAliveSeconds)};
    if (connection != nullptr) {
        record.connection = *connection;
        contentsOf_[*connection] = value;
    }
    contents_.insert_or_assign(value, std::move(record));
}

std::optional<std::uint16_t> host_protocol::first_session(server_kind peerKind) const {
    for (const auto& [number, record] : sessions_) {
        if (record.kind == peerKind) return number;
    }
    return std::nullopt;
}

void host_protocol::attach(host_object& object) {
    object.host_ = this;
    sessionCallbacks_.add(orv::FunctionCallback<session_message_argument>(
        [&object](const auto& argument) { return object.OnNotice(argument.sessionNumber, argument.message); }));
    clientCallbacks_.add(orv::FunctionCallback<routed_message_argument>(
        [&object](const auto& argument) { return object.OnMessage(argument.message); }));
    tasks_.add(object);
    object.OnStarted();
}

const host_protocol::contents_record* host_protocol::find_contents(std::uint32_t value) const {
    const auto found = contents_.find(value);
    return found != contents_.end() ? &found->second : nullptr;
}

void host_protocol::remove_contents(std::uint32_t value) {
    if (auto removed = contents_.extract(value)) contentsOf_.erase(removed.mapped().connection);
}

void host_protocol::watch_keep_alives() {
    clientCallbacks_.add(orv::MemberCallback(this, &host_protocol::on_keep_alive));
    tasks_.add(std::make_unique<keep_alive_checker>(*this));
}

void host_protocol::on_connection_closed(orv::connection& connection) {
    connection.close();
    if (auto session = sessionOf_.extract(connection)) on_session_closed(session.mapped());
    if (auto contents = contentsOf_.extract(connection)) on_contents_closed(contents.mapped());
}

void host_protocol::on_session_closed(std::uint16_t number) {
    sessions_.erase(number);

    // Clients that could be reached only over this link are gone with it.
    std::vector<std::uint32_t> stranded;
    for (const auto& [value, record] : contents_) {
        if (record.link == number && record.connection == orv::connection_ref()) stranded.push_back(value);
    }
    for (const std::uint32_t value : stranded) on_contents_closed(value);

    offer_notice(message_id::kSessionClosed, session_number_body{number});
}

void host_protocol::on_contents_closed(std::uint32_t value) {
    remove_contents(value);
    offer_notice(message_id::kContentsClosed, contents_value_body{value});
}

void host_protocol::offer_notice(std::uint16_t id, in_param record) {
    sessionCallbacks_.offer({kNoServer, *make_message(id, kNoSessionValue, serverNumber_, record)});
}

bool host_protocol::on_keep_alive(const routed_message_argument& argument) {
    if (argument.message.id() != message_id::kKeepAlive) return false;
    if (const auto found = contents_.find(argument.message.value()); found != contents_.end()) {
        found->second.keepAlive = orv::deadline(kKeepAliveSeconds);
    }
    return true;
}

void host_protocol::expire_silent_clients() {
    for (orv::connection* connection : sockets_.active) {
        const auto attached = contentsOf_.find(*connection);
        if (attached == contentsOf_.end()) continue;
        const contents_record* record = find_contents(attached->second);
        if (record != nullptr && !record->keepAlive.passed()) continue;
        send_to_connection(*connection, attached->second, message_id::kKeepAliveExpired);
        on_connection_closed(*connection);
    }
}

void host_protocol::forget_peers() {
    sessions_.clear();
    contents_.clear();
    sessionOf_.clear();
    contentsOf_.clear();
    pendingReplies_.clear();
}

}  // namespace orv_qsp
