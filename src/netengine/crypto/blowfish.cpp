#include "netengine/crypto/blowfish.h"

#include <algorithm>

#include "netengine/crypto/big_endian.h"
#include "netengine/crypto/pi.h"

namespace orv {
namespace {

constexpr int kRounds = 16;

struct block {
    std::uint32_t left = 0;
    std::uint32_t right = 0;

    static block load(const std::uint8_t* bytes) { return {load_big_endian(bytes), load_big_endian(bytes + 4)}; }
    void store(std::uint8_t* bytes) const {
        store_big_endian(bytes, left);
        store_big_endian(bytes + 4, right);
    }
    block operator^(block other) const { return {left ^ other.left, right ^ other.right}; }
};

/// The schedule before any key: the digits of pi, first in the P-array and then in the S-boxes.
const blowfish_key& unkeyed_schedule() {
    static const blowfish_key schedule = [] {
        blowfish_key tables;
        const auto digits = pi_fraction_words(sizeof(tables) / sizeof(std::uint32_t));
        auto next = digits.begin();
        for (auto& word : tables.p) word = *next++;
        for (auto& box : tables.s) {
            for (auto& word : box) word = *next++;
        }
        return tables;
    }();
    return schedule;
}

std::uint32_t scramble(const blowfish_key& key, std::uint32_t half) {
    return ((key.s[0][half >> 24] + key.s[1][half >> 16 & 0xff]) ^ key.s[2][half >> 8 & 0xff]) + key.s[3][half & 0xff];
}

/// The Feistel network. Deciphering is the same walk with the P-array read backwards.
template <bool Backwards>
block run_rounds(const blowfish_key& key, block value) {
    const auto subkey = [&key](int i) { return key.p[Backwards ? kRounds + 1 - i : i]; };
    value.left ^= subkey(0);
#pragma GCC unroll 8
    for (int round = 1; round <= kRounds; round += 2) {
        value.right = (value.right ^ subkey(round)) ^ scramble(key, value.left);
        value.left = (value.left ^ subkey(round + 1)) ^ scramble(key, value.right);
    }
    return {value.right ^ subkey(kRounds + 1), value.left};
}

block encipher(const blowfish_key& key, block value) {
    return run_rounds<false>(key, value);
}

block decipher(const blowfish_key& key, block value) {
    return run_rounds<true>(key, value);
}

}  // namespace

void blowfish_set_key(blowfish_key& schedule, byte_view key) {
    schedule = unkeyed_schedule();
    key = key.first(std::min(key.size(), kBlowfishMaxKeySize));
    for (std::size_t i = 0; !key.empty() && i < 4 * schedule.p.size(); ++i) {
        schedule.p[i / 4] ^= std::uint32_t{key[i % key.size()]} << (24 - 8 * (i % 4));
    }

    block running;
    const auto replace = [&](std::span<std::uint32_t> table) {
        for (std::size_t i = 0; i < table.size(); i += 2) {
            running = encipher(schedule, running);
            table[i] = running.left;
            table[i + 1] = running.right;
        }
    };
    replace(schedule.p);
    for (auto& box : schedule.s) replace(box);
}

void blowfish_cbc_encrypt(const blowfish_key& schedule, byte_span data, blowfish_chain& chain) {
    block previous = block::load(chain.data());
    for (std::size_t at = 0; at + kBlowfishBlockSize <= data.size(); at += kBlowfishBlockSize) {
        previous = encipher(schedule, block::load(&data[at]) ^ previous);
        previous.store(&data[at]);
    }
    previous.store(chain.data());
}

void blowfish_cbc_decrypt(const blowfish_key& schedule, byte_span data, blowfish_chain& chain) {
    block previous = block::load(chain.data());
    for (std::size_t at = 0; at + kBlowfishBlockSize <= data.size(); at += kBlowfishBlockSize) {
        const block cipher = block::load(&data[at]);
        (decipher(schedule, cipher) ^ previous).store(&data[at]);
        previous = cipher;
    }
    previous.store(chain.data());
}

}  // namespace orv
