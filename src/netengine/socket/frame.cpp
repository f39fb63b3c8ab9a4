#include "netengine/socket/frame.h"

namespace orv {

std::uint32_t frame_view::check_word() const {
    const std::uint8_t* tail = start_ + header().length - 4;
    return std::uint32_t{tail[0]} << 24 | std::uint32_t{tail[1]} << 16 | std::uint32_t{tail[3]} << 8 | tail[2];
}

result frame_view::verify() const {
    if (header().version != frame_header::kVersion) return result::bad_version;
    return header().checkWord == check_word() ? result::ok : result::bad_check_word;
}

byte_span take_message(byte_span& messages) {
    const std::size_t length = peek<message_head>(messages, 0).length;
    if (length < sizeof(message_head) || length > messages.size()) return messages = {};
    const byte_span message = messages.first(length);
    messages = messages.subspan(length);
    return message;
}

std::size_t count_messages(byte_span messages) {
    std::size_t count = 0;
    while (!take_message(messages).empty()) ++count;
    return count;
}

}  // namespace orv
