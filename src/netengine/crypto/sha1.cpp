#include "netengine/crypto/sha1.h"

#include <algorithm>
#include <bit>

#include "netengine/crypto/big_endian.h"

namespace orv {
namespace {

constexpr std::size_t kRounds = 80;

/// The round's logical function plus its constant.
std::uint32_t mix(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    if (round < 20) return ((b & c) | (~b & d)) + 0x5a827999;
    if (round < 40) return (b ^ c ^ d) + 0x6ed9eba1;
    if (round < 60) return ((b & c) | (b & d) | (c & d)) + 0x8f1bbcdc;
    return (b ^ c ^ d) + 0xca62c1d6;
}

}  // namespace

void sha1_compress(sha1_words& words, const sha1_block& block) {
    std::array<std::uint32_t, kRounds> w;
    for (std::size_t t = 0; t < 16; ++t) w[t] = load_big_endian(&block[4 * t]);
    for (std::size_t t = 16; t < kRounds; ++t) w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    auto [a, b, c, d, e] = words;
    for (std::size_t t = 0; t < kRounds; ++t) {
        const std::uint32_t next = std::rotl(a, 5) + mix(t, b, c, d) + e + w[t];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = next;
    }
    words = {words[0] + a, words[1] + b, words[2] + c, words[3] + d, words[4] + e};
}

void sha1_init(sha1_context& context) {
    context = {};
}

void sha1_update(sha1_context& context, byte_view bytes) {
    while (!bytes.empty()) {
        const std::size_t filled = context.length % context.block.size();
        const std::size_t taken = std::min(bytes.size(), context.block.size() - filled);
        std::copy_n(bytes.begin(), taken, context.block.begin() + filled);
        context.length += taken;
        bytes = bytes.subspan(taken);
        if (filled + taken == context.block.size()) sha1_compress(context.words, context.block);
    }
}

void sha1_final(sha1_context& context) {
    std::array<std::uint8_t, 8> bitLength;
    store_big_endian(&bitLength[0], static_cast<std::uint32_t>(context.length >> 29));
    store_big_endian(&bitLength[4], static_cast<std::uint32_t>(context.length << 3));

    // One set bit, then zeros until just the bit length is missing from a block.
    constexpr sha1_block kPadding{0x80};
    const std::size_t padded = round_up(context.length + 1 + bitLength.size(), kPadding.size());
    sha1_update(context, std::span(kPadding).first(padded - context.length - bitLength.size()));
    sha1_update(context, bitLength);
    context.block = {};
}

sha1_hash sha1_digest(const sha1_context& context) {
    sha1_hash digest;
    for (std::size_t i = 0; i < context.words.size(); ++i) store_big_endian(&digest[4 * i], context.words[i]);
    return digest;
}

sha1_hash sha1_of(byte_view bytes) {
    sha1_context context;
    sha1_update(context, bytes);
    sha1_final(context);
    return sha1_digest(context);
}

}  // namespace orv
