#pragma once

#include "netengine/crypto/bn_ctx.h"

namespace orv {

/// One side of a Diffie-Hellman exchange. All its numbers live in the buffer given to `dh_init`.
struct dh_context {
    bignum* p = nullptr;  ///< The prime.
    bignum* g = nullptr;  ///< The generator.
    bignum* y = nullptr;  ///< The public value, g^x mod p.
    bignum* x = nullptr;  ///< The private value.
    bn_ctx numbers;
};

/// The size of the buffer that a context for primes of `bits` needs.
std::size_t dh_workspace_words(int bits);

bool dh_init(dh_context& context, int bits, std::span<bn_word> buffer);

/// Makes a safe prime that suits the generator.
bool dh_generate_parameters(dh_context& context, int bits, bn_word generator);

/// Draws x and computes y. False unless p is odd.
bool dh_generate_key(dh_context& context);

/// Writes peer^x mod p big-endian without leading zeros. False unless p is odd and the peer's value lies in
/// 2..p-2: any other would give a secret that everybody knows.
bool dh_compute_key(dh_context& context, const bignum& peer, byte_span secret, std::size_t* length = nullptr);

/// Gives the context's numbers back to its buffer.
void dh_end_temps(dh_context& context);

}  // namespace orv
