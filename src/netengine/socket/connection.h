#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "netengine/os/clock.h"
#include "netengine/socket/frame_receiver.h"
#include "netengine/socket/frame_sender.h"

namespace orv {

struct net_context;

enum class connection_state : std::uint16_t {
    unused = 0,
    connected = 2,
    closing = 3,  ///< Takes no more output; what is pending still flows.
    closed = 4,   ///< The socket is gone. Received messages can be read until the owner calls `close`.
};

enum class connection_event : std::uint16_t { peer_closed = 1, shut_down = 2, frame_received = 8, frame_sent = 16 };

/// Plain frames are accepted in every mode.
enum class cipher_mode : std::uint32_t { plain = 0, decipher = 1, encipher = 2, both = 3 };

struct message_counts {
    std::size_t input = 0;
    std::size_t output = 0;
};

/// One framed TCP connection. The records belong to a `net_context`, which reuses them: whoever keeps one across
/// polls holds a `connection_ref`.
class connection {
public:
    connection(net_context& context, std::uint16_t index);
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;

    /// Packs a whole message, head included, into the frame under construction.
    result send_message(byte_view message);

    /// Lets the frame under construction leave with the next write round.
    void flush() { sender_.flush(); }

    /// The next received message, valid until the next call; empty when there is none. With `wait` it reads from the
    /// socket until one arrives or the connection ends.
    byte_span pop_message(bool wait = false);
    /// Whether the message last taken came in an enciphered frame, for a peer that wants nothing plain once both
    /// sides have switched.
    bool took_enciphered() const { return receiver_.popped_enciphered(); }

    /// Keys both directions alike. The first 8 bytes of `chain` start both CBC chains.
    void set_cipher_key(byte_view key, byte_view chain);

    /// Messages packed before the change still leave in the old mode.
    void set_mode(cipher_mode mode);

    /// The owner is done: pending output leaves, and the record is reused once the socket has closed.
    void close();

    /// Closes the socket at once. The owner still has to call `close`.
    void drop();

    connection_state state() const { return state_; }
    bool is_connected() const { return state_ == connection_state::connected; }
    /// No message has been taken in the 30 seconds since the connection was made.
    bool is_mute() const { return firstMessageDue_ && firstMessageDue_->passed(); }
    void set_event(connection_event event) { events_ |= static_cast<std::uint16_t>(event); }
    bool has_event(connection_event event) const { return (events_ & static_cast<std::uint16_t>(event)) != 0; }
    message_counts pending_messages() const { return {receiver_.message_count(), sender_.message_count()}; }
    std::size_t output_backlog() const { return sender_.backlog(); }
    std::uint16_t index() const { return index_; }
    const socket_address& peer() const { return peer_; }

    /// Changes whenever the record is made ready for another connection.
    std::uint32_t generation() const { return generation_; }

    // For the socket layer.
    void attach(tcp_socket socket, const socket_address& peer);
    void reset();
    const tcp_socket& socket() const { return socket_; }
    bool has_output() const { return !sender_.idle(); }
    step_result receive_step();
    step_result send_step();

    /// Stops taking output.
    void begin_closing();

    /// Ends our side of a closing connection whose output has all left.
    void continue_closing();

private:
    bool mode_has(cipher_mode bit) const;
    void record_event(connection_event event, bool happened);

    net_context& context_;
    std::uint16_t index_;
    std::uint32_t generation_ = 0;
    tcp_socket socket_;
    socket_address peer_;
    connection_state state_ = connection_state::unused;
    std::uint16_t events_ = 0;
    cipher_mode mode_ = cipher_mode::plain;
    std::optional<deadline> firstMessageDue_;
    frame_sender sender_;
    frame_receiver receiver_;
};

/// Names one connection for as long as its context is open, and never the next user of the same record.
class connection_ref {
public:
    connection_ref() = default;
    connection_ref(connection& record) : record_(&record), generation_(record.generation()) {}

    /// Null once the record has been reused.
    connection* get() const { return record_ != nullptr && record_->generation() == generation_ ? record_ : nullptr; }
    connection_state state() const { return get() != nullptr ? record_->state() : connection_state::unused; }
    bool is_connected() const { return state() == connection_state::connected; }

    auto operator<=>(const connection_ref&) const = default;

private:
    connection* record_ = nullptr;
    std::uint32_t generation_ = 0;
};

}  // namespace orv
