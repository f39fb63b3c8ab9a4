#include "netengine/socket/frame_sender.h"

#include <algorithm>
#include <bit>

namespace orv {
namespace {

constexpr std::size_t kMinFrameCapacity = 0x400;

/// The capacity of a frame opened for `length` bytes. Only a frame's first message can push it beyond the minimum,
/// and it then fills more than half, so the final length gives the same answer.
std::size_t capacity_for(std::size_t length) {
    return std::clamp(std::bit_ceil(length), kMinFrameCapacity, kMaxFrameSize);
}

}  // namespace

result frame_sender::append(byte_view message, bool encipher) {
    if (message.size() > kMaxMessageSize) return result::message_too_long;
    if (building_ && building_.header().length + message.size() > buildingCapacity_) flush();
    if (!building_ && !open_frame(message.size(), encipher)) return result::no_room;

    frame_header header = building_.header();
    std::ranges::copy(message, building_.start() + header.length);
    header.length += message.size();
    building_.set_header(header);
    return result::ok;
}

void frame_sender::flush() {
    if (building_) queue_.push(std::exchange(building_, {}));
}

step_result frame_sender::step(const tcp_socket& socket, bool& completed) {
    if (!sending_) {
        sending_ = queue_.pop();
        if (!sending_) return step_result::ok;
        backlog_ -= capacity_for(sending_.header().length);
        seal(sending_);
        unsent_ = sending_.wire();
    }
    const auto [status, bytes] = socket.send(unsent_);
    unsent_ = unsent_.subspan(bytes);
    completed = unsent_.empty();
    if (completed) queue_.free(sending_);
    return status;
}

void frame_sender::set_key(const blowfish_key& key, const blowfish_chain& chain) {
    key_ = key;
    chain_ = chain;
}

void frame_sender::reset() {
    queue_.clear();
    queue_.free(building_);
    queue_.free(sending_);
    backlog_ = 0;
    set_key({}, {});
}

std::size_t frame_sender::message_count() const {
    return queue_.message_count() + (building_ ? count_messages(building_.messages()) : 0);
}

bool frame_sender::open_frame(std::size_t messageSize, bool encipher) {
    buildingCapacity_ = capacity_for(sizeof(frame_header) + messageSize);
    building_ = queue_.allocate(buildingCapacity_);
    if (!building_) return false;
    building_.set_header(
        {.flags = encipher ? frame_header::kEnciphered : std::uint8_t{0}, .length = sizeof(frame_header)});
    backlog_ += buildingCapacity_;
    return true;
}

void frame_sender::seal(frame_view frame) {
    frame_header header = frame.header();
    header.checkWord = frame.check_word();
    frame.set_header(header);
    if (!header.enciphered()) return;
    // The padding would otherwise carry what another connection left in the pool.
    std::ranges::fill(frame.wire().subspan(header.length), 0);
    blowfish_cbc_encrypt(key_, frame.wire_body(), chain_);
}

}  // namespace orv
