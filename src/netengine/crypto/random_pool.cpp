#include "netengine/crypto/random_pool.h"

#include <algorithm>

#include "netengine/crypto/big_endian.h"
#include "platform/os/random.h"

namespace orv {
namespace {

/// (a + b + carry) mod 2^160.
sha1_words add(sha1_words a, const sha1_words& b, std::uint64_t carry) {
    for (std::size_t i = a.size(); i-- > 0;) {
        carry += std::uint64_t{a[i]} + b[i];
        a[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    return a;
}

/// x = G(XKEY + XSEED); XKEY += x + 1.
void step(random_pool& pool, const sha1_words& seed = {}) {
    const sha1_words value = add(pool.key, seed, 0);
    sha1_context g;
    for (std::size_t i = 0; i < value.size(); ++i) store_big_endian(&g.block[4 * i], value[i]);
    sha1_compress(g.words, g.block);

    pool.output = sha1_digest(g);
    pool.unreadBytes = pool.output.size();
    pool.key = add(pool.key, g.words, 1);
}

sha1_words seed_value(byte_view seed) {
    sha1_hash bytes{};
    if (seed.size() == bytes.size()) {
        std::ranges::copy(seed, bytes.begin());
    } else {
        bytes = sha1_of(seed);
    }
    sha1_words words;
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = load_big_endian(&bytes[4 * i]);
    return words;
}

}  // namespace

void random_seed(random_pool& pool, byte_view seed) {
    const std::lock_guard guard(pool.guard);
    if (pool.seedBytes == 0) {
        pool.key = seed_value(seed);
        step(pool);
    } else {
        step(pool, seed_value(seed));
    }
    pool.seedBytes += seed.size();
}

void random_bytes(random_pool& pool, byte_span output) {
    const std::lock_guard guard(pool.guard);
    if (pool.seedBytes == 0) return;
    for (std::uint8_t& byte : output) {
        if (pool.unreadBytes == 0) step(pool);
        byte = pool.output[pool.output.size() - pool.unreadBytes--];
    }
}

random_pool& process_random_pool() {
    static random_pool pool;
    static std::once_flag seeded;
    // Seeded with 20 bytes from the operating system. Seeded with the time in seconds, the pool would give private keys
    // that anyone who knows roughly when a connection opened could find by trying each second.
    std::call_once(seeded, [] {
        sha1_hash seed{};
        platform::FillRandom(seed);
        random_seed(pool, seed);
    });
    return pool;
}

}  // namespace orv
