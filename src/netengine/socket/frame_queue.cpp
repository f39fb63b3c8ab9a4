#include "netengine/socket/frame_queue.h"

namespace orv {
namespace {

using link_word = std::uint32_t;
constexpr link_word kNoFrame = 0;

byte_span link_of(frame_view frame) {
    return {frame.start() - sizeof(link_word), sizeof(link_word)};
}

}  // namespace

frame_view frame_queue::allocate(std::size_t bytes) {
    std::uint8_t* block = pool_alloc(pool_, sizeof(link_word) + bytes);
    return block != nullptr ? frame_view(block + sizeof(link_word)) : frame_view();
}

void frame_queue::free(frame_view& frame) {
    if (frame) pool_free(pool_, link_of(frame).data());
    frame = {};
}

void frame_queue::push(frame_view frame) {
    link(frame, {});
    if (empty()) {
        head_ = frame;
    } else {
        link(tail_, frame);
    }
    tail_ = frame;
}

frame_view frame_queue::pop() {
    const frame_view first = head_;
    if (first) head_ = next_of(first);
    return first;
}

void frame_queue::clear() {
    while (frame_view frame = pop()) free(frame);
}

std::size_t frame_queue::message_count() const {
    std::size_t count = 0;
    for (frame_view frame = head_; frame; frame = next_of(frame)) count += count_messages(frame.messages());
    return count;
}

frame_view frame_queue::next_of(frame_view frame) const {
    const auto offset = peek<link_word>(link_of(frame), 0);
    return offset == kNoFrame ? frame_view() : frame_view(pool_.memory.data() + offset);
}

void frame_queue::link(frame_view frame, frame_view next) {
    poke(link_of(frame), 0, next ? static_cast<link_word>(next.start() - pool_.memory.data()) : kNoFrame);
}

}  // namespace orv
