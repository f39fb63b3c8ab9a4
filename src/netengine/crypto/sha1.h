#pragma once

#include <array>
#include <cstdint>

#include "netengine/stream/little_endian.h"

namespace orv {

using sha1_hash = std::array<std::uint8_t, 20>;
using sha1_block = std::array<std::uint8_t, 64>;
using sha1_words = std::array<std::uint32_t, 5>;

inline constexpr sha1_words kSha1InitialWords{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

/// A running SHA-1 computation (FIPS 180-1).
struct sha1_context {
    sha1_block block{};
    sha1_words words = kSha1InitialWords;
    std::uint64_t length = 0;  ///< In bytes.
};

void sha1_init(sha1_context& context);
void sha1_update(sha1_context& context, byte_view bytes);
void sha1_final(sha1_context& context);

/// The digest, once `sha1_final` has run.
sha1_hash sha1_digest(const sha1_context& context);

/// All four steps at once.
sha1_hash sha1_of(byte_view bytes);

/// The bare compression function: mixes one block into the chaining words.
void sha1_compress(sha1_words& words, const sha1_block& block);

}  // namespace orv
