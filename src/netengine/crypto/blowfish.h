#pragma once

#include <array>
#include <cstdint>

#include "netengine/stream/little_endian.h"

namespace orv {

inline constexpr std::size_t kBlowfishBlockSize = 8;
inline constexpr std::size_t kBlowfishMaxKeySize = 56;

/// The last cipher block of a CBC chain, or its initial value.
using blowfish_chain = std::array<std::uint8_t, kBlowfishBlockSize>;

/// A Blowfish key schedule.
struct blowfish_key {
    std::array<std::uint32_t, 18> p{};
    std::array<std::array<std::uint32_t, 256>, 4> s{};
};

/// Only the first 56 bytes of the key count.
void blowfish_set_key(blowfish_key& schedule, byte_view key);

/// CBC in place over the whole blocks of `data`, each two big-endian halves. Consecutive calls continue one chain.
void blowfish_cbc_encrypt(const blowfish_key& schedule, byte_span data, blowfish_chain& chain);
void blowfish_cbc_decrypt(const blowfish_key& schedule, byte_span data, blowfish_chain& chain);

}  // namespace orv
