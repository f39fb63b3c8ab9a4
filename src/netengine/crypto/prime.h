#pragma once

#include <array>

#include "netengine/crypto/bignum.h"

namespace orv {

/// The first 2048 primes, 2 to 17863.
const std::array<bn_word, 2048>& small_primes();

enum class primality { composite, probable_prime, out_of_room };

/// Miller-Rabin rounds for a random candidate of that size.
int bn_prime_rounds(int bits);

/// The Miller-Rabin test of an odd number above 1, with random witnesses.
primality bn_test_prime(const bignum& candidate, int rounds, bn_ctx& context);

/// The numbers that leave `remainder` when divided by `step`.
struct residue_class {
    bn_word step;
    bn_word remainder;
};

/// Finds a prime p of exactly `bits` (at least 32) for which q = (p - 1) / 2 is a prime of the given class.
bool bn_generate_safe_prime(bignum& p, int bits, residue_class classOfQ, bn_ctx& context);

/// Context words that `bn_generate_safe_prime` takes at most.
int bn_safe_prime_workspace_words(int bits);

}  // namespace orv
