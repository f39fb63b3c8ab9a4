#pragma once

// The wire format. All fields are little-endian.
//
//     frame:    u8 version | u8 flags | u16 plain length | u32 check word | messages, back to back
//     message:  u16 id | u16 length | ...
//
// Both lengths include their heads. An enciphered frame has its body padded to whole cipher blocks.

#include <cstdint>

#include "netengine/crypto/blowfish.h"
#include "netengine/socket/result.h"
#include "netengine/stream/little_endian.h"

namespace orv {

inline constexpr std::size_t kMaxFrameSize = 0xfff8;
inline constexpr std::size_t kMaxMessageSize = 0xffe8;

struct frame_header {
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::uint8_t kEnciphered = 0x02;

    std::uint8_t version = kVersion;
    std::uint8_t flags = 0;
    std::uint16_t length = 0;
    std::uint32_t checkWord = 0;

    bool enciphered() const { return (flags & kEnciphered) != 0; }
    std::size_t wire_size() const { return enciphered() ? round_up(length, kBlowfishBlockSize) : length; }
};
static_assert(sizeof(frame_header) == 8);

struct message_head {
    std::uint16_t id = 0;
    std::uint16_t length = 0;
};
static_assert(sizeof(message_head) == 4);

/// A frame in a pool block. The view does not own the block.
class frame_view {
public:
    frame_view() = default;
    explicit frame_view(std::uint8_t* start) : start_(start) {}

    explicit operator bool() const { return start_ != nullptr; }
    std::uint8_t* start() const { return start_; }

    frame_header header() const { return peek<frame_header>({start_, sizeof(frame_header)}, 0); }
    void set_header(const frame_header& header) const { poke({start_, sizeof(header)}, 0, header); }

    byte_span wire() const { return {start_, header().wire_size()}; }
    byte_span wire_body() const { return wire().subspan(sizeof(frame_header)); }
    byte_span messages() const { return byte_span(start_, header().length).subspan(sizeof(frame_header)); }

    /// The plain frame's last four bytes, with the last two swapped.
    std::uint32_t check_word() const;

    /// Of a plain or deciphered frame.
    result verify() const;

private:
    std::uint8_t* start_ = nullptr;
};

/// Splits the first message off `messages`. Gives an empty span at their end, and also at a message whose length
/// cannot be right, which discards the rest.
byte_span take_message(byte_span& messages);

std::size_t count_messages(byte_span messages);

}  // namespace orv
