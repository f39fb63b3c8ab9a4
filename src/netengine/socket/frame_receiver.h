#pragma once

#include <array>

#include "netengine/socket/frame_queue.h"
#include "netengine/socket/tcp_socket.h"

namespace orv {

/// The incoming half of a connection: reads, deciphers and checks frames, and hands out their messages in place.
class frame_receiver {
public:
    explicit frame_receiver(block_pool& pool) : queue_(pool) {}

    /// Reads on, up to the end of one frame. Sets `completed` when that frame has been queued. While the pool has no
    /// room for a frame, its body waits in the socket.
    step_result step(const tcp_socket& socket, bool decipher, bool& completed);

    /// The next message, valid until the next call; empty when there is none.
    byte_span pop_message();
    /// Whether the message last popped came in an enciphered frame.
    bool popped_enciphered() const { return reading_ && reading_.header().enciphered(); }

    void set_key(const blowfish_key& key, const blowfish_chain& chain);
    void reset();
    std::size_t message_count() const { return count_messages(unread_) + queue_.message_count(); }

private:
    step_result receive_header(const tcp_socket& socket);
    step_result receive_into(byte_span target, const tcp_socket& socket);
    step_result accept_frame(bool decipher);

    frame_queue queue_;
    std::array<std::uint8_t, sizeof(frame_header)> header_{};
    frame_view arriving_;
    std::size_t arrivedBytes_ = 0;  ///< Of the arriving frame, its header included.
    frame_view reading_;
    byte_span unread_;
    blowfish_key key_;
    blowfish_chain chain_{};
};

}  // namespace orv
