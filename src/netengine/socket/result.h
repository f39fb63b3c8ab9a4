#pragma once

#include <cstdint>

namespace orv {

/// The outcome of an operation of the socket and connection layers.
enum class result : std::uint32_t {
    ok = 0,
    message_too_long = 0x80000001,
    out_of_memory = 0x80000003,
    host_not_found = 0x80000005,
    service_not_found = 0x80000006,
    socket_failed = 0x80000007,  ///< Could not listen or connect.
    no_room = 0x80000009,        ///< No listening slot, no connection record or no room in the send pool.
    bad_version = 0x8000000b,
    not_connected = 0x8000000d,
    bad_check_word = 0x8000000e,
};

/// The outcome of one receive or send step of a connection.
enum class step_result : int { ok = 0, socket_error = -1, peer_closed = -2, bad_frame = -3, unexpected_cipher = -4 };

}  // namespace orv
