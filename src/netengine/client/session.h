#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "netengine/message/callback.h"
#include "netengine/message/parser_factory.h"
#include "netengine/message/send_queue.h"
#include "netengine/protocol/task.h"
#include "netengine/socket/connection.h"

namespace orv_qsp {

class client_protocol;

enum class session_status : std::uint16_t {
    unconnected = 0,  ///< Not yet connected, or closed and let go.
    opening = 1,
    ready = 2,
    closing = 3,
    closed = 4,  ///< Failed, lost or disconnected.
};

/// One outgoing connection with its own message classes, callbacks and tasks. Its protocol owns it.
///
/// This base connects and stays `opening`; a derived class adds the task that opens the connection and calls
/// `set_state`. See `secure_session` and `client_protocol::make_session`.
class session : public parser_factory {
public:
    using error_handler = std::function<void(const std::runtime_error&)>;

    session(client_protocol& owner, std::uint32_t value) : protocol_(owner), value_(value) {}
    virtual ~session() = default;

    /// Waits for the TCP connection; false when there is none. The opening goes on in the protocol's updates.
    virtual bool connect(const std::string& host, const std::string& port);

    /// Closes the connection in good order. What was posted before still leaves, in the following updates.
    void disconnect();

    /// Ends the session and has its protocol delete it. A callback or task of the session may call this.
    virtual void close();

    /// Queues the message of that id, made from its body record. Throws `std::runtime_error` for an unknown id.
    virtual void send(std::uint16_t id, in_param record = {});
    void send_close();

    /// Queues a prepared message. It is packed in the next update and leaves in the one after, or in the protocol's
    /// next `flush`.
    void post(std::unique_ptr<parser> message) { outgoing_.push(std::move(message)); }

    /// Stores a clone of the callback.
    orv::callback_handle add_callback(const orv::EpisCallback& callback) { return callbacks_.add(callback); }
    void remove_callback(orv::callback_handle handle) { callbacks_.remove(handle); }

    /// A received id without a creator, or a body that a callback cannot read, throws `std::runtime_error` out of the
    /// protocol's update. With a handler, the error goes there instead and only that message is lost.
    void set_error_handler(error_handler handler) { errorHandler_ = std::move(handler); }

    /// Asked before each received message is taken. While it says no, the message and those behind it stay in the
    /// connection, and once its pool is full in the socket, for a later update; tasks and output go on meanwhile.
    void set_intake(std::function<bool()> mayTake) { mayTake_ = std::move(mayTake); }

    void add_task(std::unique_ptr<task> work) { tasks_.add(std::move(work)); }

    /// The session's own state while the connection stands, otherwise the connection's.
    session_status status() const;
    void set_state(session_status state) { state_ = state; }
    orv::connection_state connection_state() const { return connection_.state(); }

    /// Null before `connect` and once a closed connection has been let go.
    orv::connection* connection() const { return connection_.get(); }
    orv::message_counts pending() const;

    /// The number by which the server knows this client; the head of every message carries it.
    std::uint32_t value() const { return value_; }
    void set_value(std::uint32_t value) { value_ = value; }
    std::uint16_t server_number() const { return serverNumber_; }
    void set_server_number(std::uint16_t number) { serverNumber_ = number; }

    client_protocol& protocol() const { return protocol_; }

protected:
    /// Throws `std::runtime_error` when the id has no creator.
    std::unique_ptr<parser> require_parser(std::uint16_t id) const;

private:
    friend class client_protocol;

    void update();
    void pack_output();
    void dispatch();
    void deliver(orv::byte_span bytes);

    client_protocol& protocol_;
    orv::connection_ref connection_;
    session_status state_ = session_status::unconnected;
    bool ended_ = false;
    std::uint32_t value_;
    std::uint16_t serverNumber_ = kNoServer;
    send_queue outgoing_;
    orv::callback_map<client_message_argument> callbacks_;
    error_handler errorHandler_;
    std::function<bool()> mayTake_;
    task_list tasks_;
};

}  // namespace orv_qsp
