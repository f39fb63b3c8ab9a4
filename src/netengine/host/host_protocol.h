#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "netengine/host/host_object.h"
#include "netengine/message/callback.h"
#include "netengine/message/parser_factory.h"
#include "netengine/message/send_queue.h"
#include "netengine/protocol/protocol.h"
#include "netengine/socket/net_context.h"

namespace orv_qsp {

enum class server_kind { relay = 3, lobby = 4 };

/// Host and port texts, as `orv::resolve` reads them.
struct endpoint {
    std::string host;
    std::string port;
};

/// A message below the clients' id range, from another server or, with `kNoServer`, from this one.
struct session_message_argument {
    std::uint16_t sessionNumber;
    const parser& message;
};

/// A client's message, straight from that client (`kNoServer`) or over the link to another server.
struct routed_message_argument : client_message_argument {
    std::uint16_t link;
};

/// A message from a connection that is attached to nothing yet. Unless it is consumed, the connection is closed.
struct connection_message_argument {
    orv::connection& connection;
    const parser& message;
};

/// The core of a server.
///
/// An accepted connection is unattached until it becomes a *session*, a link to another server known by that
/// server's number, or a *contents* connection, an admitted client known by its session value. A client that sits
/// behind a relay has a contents value but no connection of its own; its messages travel over the relay's link.
///
/// A client can only speak under its own value, and a relay only under those of its clients.
class host_protocol : public protocol, public parser_factory {
public:
    enum class state { serving = 1, shutting_down = 2, stopped = 3 };

    using reply_callback = orv::EpisCallback;
    using reply_key = std::uint32_t;

    ~host_protocol() override;

    orv::result open(std::uint16_t serverNumber, std::size_t listenSlots, std::uint16_t connections,
                     std::size_t sendPoolBytes, std::size_t receivePoolBytes);
    orv::result start(std::uint16_t connections, std::size_t sendPoolBytes, std::size_t receivePoolBytes) override;
    void stop() override;

    /// One turn of the loop.
    void update() override;

    /// Updates until `shutdown` has run its course. Other threads must not call into the object meanwhile.
    void serve();

    /// Closes every connection in good order, drops those that are still open after a moment, and then stops serving.
    void shutdown();

    virtual server_kind kind() const = 0;
    state current_state() const { return state_; }
    std::uint16_t server_number() const { return serverNumber_; }
    std::uint16_t listening_port() const { return orv::net_listening_port(sockets_); }

    orv::callback_map<session_message_argument>& session_callbacks() { return sessionCallbacks_; }
    orv::callback_map<routed_message_argument>& client_callbacks() { return clientCallbacks_; }
    orv::callback_map<connection_message_argument>& connection_callbacks() { return connectionCallbacks_; }

    void register_session(std::uint16_t number, server_kind peerKind, orv::connection& connection);

    /// `connection` is null for a client behind the relay `link`.
    void register_contents(std::uint32_t value, orv::connection* connection, std::uint16_t link);

    /// The lowest-numbered link to a server of that kind.
    std::optional<std::uint16_t> first_session(server_kind peerKind) const;

    // Sending by id throws `std::runtime_error` when the id has no creator. A message for a destination that does
    // not exist is discarded.
    void send_to_connection(orv::connection& connection, std::uint32_t value, std::uint16_t id, in_param record = {});
    void send_to_session(std::uint16_t number, std::uint32_t value, std::uint16_t id, in_param record = {});
    void send_to_contents(std::uint32_t value, std::uint16_t id, in_param record = {});
    void broadcast(std::uint32_t value, std::uint16_t id, in_param record = {});
    void post_to_session(std::uint16_t number, std::unique_ptr<parser> message);
    void post_to_contents(std::uint32_t value, std::unique_ptr<parser> message);

    // A request carries a new key as its value. The callback gets the one reply with that key that arrives on the
    // same connection.
    reply_key request(orv::connection& connection, std::uint16_t id, in_param record, const reply_callback& onReply);
    reply_key request(std::uint16_t sessionNumber, std::uint16_t id, in_param record, const reply_callback& onReply);
    void cancel_reply(reply_key key) { pendingReplies_.erase(key); }

protected:
    struct contents_record {
        orv::connection_ref connection;
        std::uint16_t link;
        orv::deadline keepAlive;
        send_queue outgoing;
    };

    /// Makes the object a task, offers it the messages and tells it that the server has started.
    void attach(host_object& object);

    void set_server_number(std::uint16_t number) { serverNumber_ = number; }
    orv::net_context& sockets() { return sockets_; }
    task_list& tasks() { return tasks_; }

    /// Null for an unknown value.
    const contents_record* find_contents(std::uint32_t value) const;
    void remove_contents(std::uint32_t value);

    /// Starts to drop the clients that send no keep-alive for 30 seconds.
    void watch_keep_alives();

private:
    class shutdown_task;
    class keep_alive_checker;

    struct session_record {
        server_kind kind;
        orv::connection_ref connection;
        send_queue outgoing;
    };

    struct pending_reply {
        orv::connection_ref connection;
        std::unique_ptr<reply_callback> callback;
    };

    // Receiving.
    void dispatch(orv::connection& connection);
    void dispatch_session(orv::connection& connection, std::uint16_t number);
    void dispatch_contents(orv::connection& connection, std::uint32_t value);
    void dispatch_unattached(orv::connection& connection);
    std::unique_ptr<parser> parse(orv::byte_span bytes) const;
    bool may_speak_for(const session_record& peer, std::uint16_t number, const parser& message) const;
    bool answer_request(orv::connection& connection, const parser& message);

    // Ending.
    void on_connection_closed(orv::connection& connection);
    void on_session_closed(std::uint16_t number);
    void on_contents_closed(std::uint32_t value);
    void offer_notice(std::uint16_t id, in_param record);
    bool on_keep_alive(const routed_message_argument& argument);
    void expire_silent_clients();
    void forget_peers();

    // Sending.
    std::unique_ptr<parser> make_message(std::uint16_t id, std::uint32_t value, std::uint16_t destination,
                                         in_param record) const;
    reply_key await_reply(orv::connection_ref connection, const reply_callback& onReply);
    void run_send_queues();

    state state_ = state::serving;
    std::uint16_t serverNumber_ = kNoServer;
    orv::net_context sockets_;

    std::map<std::uint16_t, session_record> sessions_;
    std::map<std::uint32_t, contents_record> contents_;
    std::map<orv::connection_ref, std::uint16_t> sessionOf_;
    std::map<orv::connection_ref, std::uint32_t> contentsOf_;

    orv::callback_map<session_message_argument> sessionCallbacks_;
    orv::callback_map<routed_message_argument> clientCallbacks_;
    orv::callback_map<connection_message_argument> connectionCallbacks_;
    std::map<reply_key, pending_reply> pendingReplies_;
    reply_key nextReplyKey_ = 0;
    task_list tasks_;
};

}  // namespace orv_qsp
