#include "netengine/socket/frame_receiver.h"

namespace orv {

step_result frame_receiver::step(const tcp_socket& socket, bool decipher, bool& completed) {
    if (!arriving_) {
        const step_result status = receive_header(socket);
        if (!arriving_) return status;
    }
    step_result status = receive_into(arriving_.wire(), socket);
    if (arrivedBytes_ < arriving_.wire().size()) return status;

    status = accept_frame(decipher);
    completed = status == step_result::ok;
    return status;
}

byte_span frame_receiver::pop_message() {
    byte_span message = take_message(unread_);
    while (message.empty()) {
        queue_.free(reading_);
        reading_ = queue_.pop();
        if (!reading_) break;
        unread_ = reading_.messages();
        message = take_message(unread_);
    }
    return message;
}

void frame_receiver::set_key(const blowfish_key& key, const blowfish_chain& chain) {
    key_ = key;
    chain_ = chain;
}

void frame_receiver::reset() {
    queue_.clear();
    queue_.free(arriving_);
    queue_.free(reading_);
    arrivedBytes_ = 0;
    unread_ = {};
    set_key({}, {});
}

/// Once the header is whole and sound, starts the arriving frame with it.
step_result frame_receiver::receive_header(const tcp_socket& socket) {
    const step_result status = receive_into(header_, socket);
    if (arrivedBytes_ < header_.size()) return status;

    const auto header = peek<frame_header>(header_, 0);
    if (header.version != frame_header::kVersion || header.length < sizeof(header) || header.length > kMaxFrameSize) {
        return step_result::bad_frame;
    }
    arriving_ = queue_.allocate(header.wire_size());
    if (arriving_) arriving_.set_header(header);
    return step_result::ok;
}

step_result frame_receiver::receive_into(byte_span target, const tcp_socket& socket) {
    if (arrivedBytes_ == target.size()) return step_result::ok;
    const auto [status, bytes] = socket.receive(target.subspan(arrivedBytes_));
    arrivedBytes_ += bytes;
    return status;
}

step_result frame_receiver::accept_frame(bool decipher) {
    if (arriving_.header().enciphered()) {
        if (!decipher) return step_result::unexpected_cipher;
        blowfish_cbc_decrypt(key_, arriving_.wire_body(), chain_);
    }
    if (arriving_.verify() != result::ok) return step_result::bad_frame;
    queue_.push(std::exchange(arriving_, {}));
    arrivedBytes_ = 0;
    return step_result::ok;
}

}  // namespace orv
