#include "netengine/socket/connection.h"

#include <thread>

#include "netengine/socket/net_context.h"

namespace orv {
namespace {

constexpr std::uint32_t kFirstMessageSeconds = 30;

}  // namespace

connection::connection(net_context& context, std::uint16_t index)
    : context_(context), index_(index), sender_(context.sendPool), receiver_(context.receivePool) {}

result connection::send_message(byte_view message) {
    if (!is_connected()) return result::not_connected;
    return sender_.append(message, mode_has(cipher_mode::encipher));
}

byte_span connection::pop_message(bool wait) {
    byte_span message = receiver_.pop_message();
    while (message.empty() && wait && is_connected()) {
        if (!net_read_round(context_)) std::this_thread::yield();
        message = receiver_.pop_message();
    }
    if (!message.empty()) firstMessageDue_.reset();
    return message;
}

void connection::set_cipher_key(byte_view key, byte_view chain) {
    blowfish_key schedule;
    blowfish_set_key(schedule, key);
    sender_.set_key(schedule, peek<blowfish_chain>(chain, 0));
    receiver_.set_key(schedule, peek<blowfish_chain>(chain, 0));
}

void connection::set_mode(cipher_mode mode) {
    flush();
    mode_ = mode;
}

void connection::close() {
    begin_closing();
    net_release(context_, *this);
}

void connection::drop() {
    if (state_ == connection_state::unused) return;
    socket_ = {};
    state_ = connection_state::closed;
}

void connection::attach(tcp_socket socket, const socket_address& peer) {
    socket_ = std::move(socket);
    peer_ = peer;
    state_ = connection_state::connected;
    firstMessageDue_ = deadline(kFirstMessageSeconds);
}

void connection::reset() {
    ++generation_;
    socket_ = {};
    state_ = connection_state::unused;
    events_ = 0;
    mode_ = cipher_mode::plain;
    sender_.reset();
    receiver_.reset();
}

step_result connection::receive_step() {
    bool completed = false;
    const step_result status = receiver_.step(socket_, mode_has(cipher_mode::decipher), completed);
    record_event(connection_event::frame_received, completed);
    return status;
}

step_result connection::send_step() {
    bool completed = false;
    const step_result status = sender_.step(socket_, completed);
    record_event(connection_event::frame_sent, completed);
    return status;
}

void connection::begin_closing() {
    if (!is_connected()) return;
    flush();
    state_ = connection_state::closing;
}

void connection::continue_closing() {
    if (state_ != connection_state::closing || has_output() || has_event(connection_event::shut_down)) return;
    if (has_event(connection_event::peer_closed)) {
        drop();
    } else {
        set_event(connection_event::shut_down);
        socket_.shut_down_sending();
    }
}

bool connection::mode_has(cipher_mode bit) const {
    return (static_cast<std::uint32_t>(mode_) & static_cast<std::uint32_t>(bit)) != 0;
}

void connection::record_event(connection_event event, bool happened) {
    events_ &= ~static_cast<std::uint16_t>(event);
    if (happened) set_event(event);
}

}  // namespace orv
