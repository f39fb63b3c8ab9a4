#pragma once

#include "netengine/socket/frame_queue.h"
#include "netengine/socket/tcp_socket.h"

namespace orv {

/// The outgoing half of a connection: packs messages into frames, and seals and sends the frames.
class frame_sender {
public:
    explicit frame_sender(block_pool& pool) : queue_(pool) {}

    /// A frame keeps the choice of `encipher` with which it was opened.
    result append(byte_view message, bool encipher);

    /// Closes the frame under construction and queues it.
    void flush();

    /// One send call. Sets `completed` when a frame has left whole.
    step_result step(const tcp_socket& socket, bool& completed);

    void set_key(const blowfish_key& key, const blowfish_chain& chain);
    void reset();

    /// No frame is queued or on its way out.
    bool idle() const { return queue_.empty() && !sending_; }
    std::size_t message_count() const;

    /// Pool bytes held by the frames that have not begun to leave.
    std::size_t backlog() const { return backlog_; }

private:
    bool open_frame(std::size_t messageSize, bool encipher);
    void seal(frame_view frame);

    frame_queue queue_;
    frame_view building_;
    std::size_t buildingCapacity_ = 0;
    frame_view sending_;
    byte_span unsent_;
    std::size_t backlog_ = 0;
    blowfish_key key_;
    blowfish_chain chain_{};
};

}  // namespace orv
