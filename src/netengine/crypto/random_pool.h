#pragma once

#include <mutex>

#include "netengine/crypto/sha1.h"

namespace orv {

/// The random generator of FIPS 186-2, built on SHA-1's compression function. Any thread may use a pool.
struct random_pool {
    std::mutex guard;
    sha1_words key{};             ///< XKEY, most significant word first.
    sha1_hash output{};           ///< The latest step's result.
    std::size_t seedBytes = 0;    ///< Zero until the pool is first seeded.
    std::size_t unreadBytes = 0;  ///< How many of the output's last bytes are still to be handed out.
};

/// The first seed becomes the key; later ones are mixed into it.
void random_seed(random_pool& pool, byte_view seed);

/// A pool that was never seeded leaves `output` as it is.
void random_bytes(random_pool& pool, byte_span output);

/// The pool behind all primes and private keys, seeded by the operating system on first use.
random_pool& process_random_pool();

}  // namespace orv
