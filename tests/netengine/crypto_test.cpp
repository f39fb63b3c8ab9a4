#include <gtest/gtest.h>

#include <random>
#include <set>

#include "netengine/crypto/bignum_random.h"
#include "netengine/crypto/blowfish.h"
#include "netengine/crypto/key_agreement.h"
#include "netengine/crypto/prime.h"
#include "netengine/crypto/random_pool.h"
#include "netengine/wide_arithmetic.h"
#include "support/hex_bytes.h"

namespace orv {
namespace {

Bytes Encipher(const Bytes& key, Bytes data, blowfish_chain chain = {}) {
    blowfish_key schedule;
    blowfish_set_key(schedule, key);
    blowfish_cbc_encrypt(schedule, data, chain);
    return data;
}

TEST(Blowfish, GivesThePublishedCipherBlocks) {
    EXPECT_EQ(Encipher(Bytes(8, 0), Bytes(8, 0)), Hex("4ef997456198dd78"));
    EXPECT_EQ(Encipher(Bytes(8, 0xff), Bytes(8, 0xff)), Hex("51866fd5b85ecb8a"));
    EXPECT_EQ(Encipher(Hex("0123456789abcdef"), Bytes(8, 0x11)), Hex("61f9c3802281b096"));
    EXPECT_EQ(Encipher(Bytes(56, 7) + Hex("01020304"), Bytes(8, 0)), Encipher(Bytes(56, 7), Bytes(8, 0)));
}

TEST(Blowfish, ChainsEachBlockToTheOneBeforeAcrossCalls) {
    const Bytes key = Hex("0123456789abcdef");
    const Bytes cipher = Encipher(key, Bytes(16, 0));
    const Bytes first(cipher.begin(), cipher.begin() + 8);
    EXPECT_EQ(cipher, first + Encipher(key, first));

    blowfish_key schedule;
    blowfish_set_key(schedule, key);
    Bytes data = cipher;
    blowfish_chain chain{};
    blowfish_cbc_decrypt(schedule, std::span(data).first(8), chain);
    blowfish_cbc_decrypt(schedule, std::span(data).last(8), chain);
    EXPECT_EQ(data, Bytes(16, 0));
}

TEST(Sha1, GivesThePublishedDigestsHoweverTheInputIsCut) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}};
    for (const auto& [text, digest] : cases) {
        const Bytes bytes = ToBytes(text);
        sha1_context context;
        sha1_update(context, std::span(bytes).first(bytes.size() / 3));
        sha1_update(context, std::span(bytes).subspan(bytes.size() / 3));
        sha1_final(context);
        EXPECT_EQ(ToBytes(sha1_digest(context)), Hex(digest));
    }
}

TEST(RandomPool, FollowsThePublishedSequenceOnceSeeded) {
    random_pool pool;
    Bytes output(25, 0xaa);
    random_bytes(pool, output);
    EXPECT_EQ(output, Bytes(25, 0xaa));

    random_seed(pool, Hex("bd029bbe7f51960bcf9edb2b61f06f0feb5a38b6"));
    random_bytes(pool, output);
    EXPECT_EQ(output, Hex("2070b3223dba372fde1c0ffc7b2e3b498b260614 3c6c18bacb"));
}

class Bignum : public testing::Test {
protected:
    bignum& Make(const Bytes& bytes = {}) {
        bignum& number = *bn_ctx_get(context, 40);
        EXPECT_TRUE(bn_from_bytes(number, bytes));
        return number;
    }
    static Wide Value(const bignum& number) {
        Bytes bytes(16);
        bytes.resize(bn_to_bytes(number, bytes));
        return WideFrom(bytes);
    }
    /// Runs of 00 and ff bytes reach the carries and corrections that uniform bytes hardly ever do.
    Bytes Awkward(std::size_t length) {
        Bytes bytes;
        while (bytes.size() < length) {
            const auto kind = random() % 3;
            for (int i = 0; i < 4; ++i) bytes.push_back(kind == 0 ? 0 : kind == 1 ? 0xff : random());
        }
        bytes.resize(length);
        bytes[0] |= 1 << random() % 8;
        return bytes;
    }

    std::mt19937 random{1};
    std::vector<bn_word> buffer = std::vector<bn_word>(4000);
    bn_ctx context{.buffer = buffer};
};

TEST_F(Bignum, DivisionUndoesMultiplicationAtEverySizeAndSign) {
    for (int trial = 0; trial < 5000; ++trial) {
        const bn_frame frame(context);
        const std::size_t length = 1 + random() % 36;
        bignum &a = Make(Awkward(trial % 2 ? length : 1 + random() % 70)), &b = Make(Awkward(length));
        bignum &quotient = Make(), &remainder = Make(), &back = Make(), &square = Make();
        a.negative = random() % 2;
        b.negative = random() % 2;

        ASSERT_TRUE(bn_div(&quotient, &remainder, a, b, context) && bn_mul(back, quotient, b));
        ASSERT_LT(bn_compare_magnitude(remainder, b), 0);
        ASSERT_TRUE(bn_add(back, back, remainder));
        ASSERT_EQ(bn_compare(back, a), 0);

        ASSERT_TRUE(bn_mul(back, a, b) && bn_div(&quotient, &remainder, back, a, context));
        ASSERT_TRUE(bn_compare(quotient, b) == 0 && remainder.is_zero());
        ASSERT_TRUE(bn_square(square, b) && bn_mul(back, b, quotient) && bn_sub(back, back, square));
        ASSERT_TRUE(back.is_zero());
    }
}

TEST_F(Bignum, PowersAgreeWithPlainSquareAndMultiply) {
    for (int trial = 0; trial < 200; ++trial) {
        const bn_frame frame(context);
        const Bytes base = Awkward(16), exponent = Awkward(1 + trial % 16), modulus = Awkward(2 + random() % 15);
        bignum& power = Make();
        ASSERT_TRUE(bn_mod_exp(power, Make(base), Make(exponent), Make(modulus), context));
        ASSERT_TRUE(Value(power) == PowMod(WideFrom(base), WideFrom(exponent), WideFrom(modulus)));
    }
    EXPECT_FALSE(bn_mod_exp(Make(), Make({2}), Make({2}), Make(), context));
}

TEST_F(Bignum, TellsPrimesFromNumbersThatFoolFermat) {
    EXPECT_EQ(small_primes().back(), 17863u);
    const Bytes mersenne521 = Bytes{1} + Bytes(65, 0xff);
    for (const Bytes& prime : {Bytes{3}, BigEndian(65537), mersenne521}) {
        EXPECT_EQ(bn_test_prime(Make(prime), 5, context), primality::probable_prime);
    }
    for (const Wide composite : {Wide{561}, Wide{3215031751}, Wide{3825123056546413051}}) {
        EXPECT_EQ(bn_test_prime(Make(BigEndian(composite)), 27, context), primality::composite);
    }
}

TEST_F(Bignum, RandomNumbersCoverTheirRangeAndNoMore) {
    bignum& number = Make();
    for (const std::uint8_t bound : {1, 2, 9, 13}) {
        const bignum& limit = Make({bound});
        std::set<int> seen;
        for (int draw = 0; draw < 1000 && bn_rand_range(number, limit); ++draw) seen.insert(int(Value(number)));
        EXPECT_EQ(seen.size(), bound);
        EXPECT_EQ(*seen.rbegin(), bound - 1);
    }
    EXPECT_FALSE(bn_rand_range(number, Make()));
    ASSERT_TRUE(bn_rand(number, 35, bn_top::two_bits, bn_bottom::odd));
    EXPECT_TRUE(Value(number) >> 33 == 3 && number.is_odd());
}

TEST_F(Bignum, TheContextRefusesWhatItCannotHold) {
    EXPECT_FALSE(bn_ctx_end(context));
    for (int depth = 0; depth < 12; ++depth) ASSERT_TRUE(bn_ctx_start(context));
    EXPECT_FALSE(bn_ctx_start(context));
    EXPECT_EQ(bn_ctx_get(context, 4001), nullptr);
    for (int count = 0; count < 64; ++count) ASSERT_NE(bn_ctx_get(context, 1), nullptr);
    EXPECT_EQ(bn_ctx_get(context, 1), nullptr);
    ASSERT_TRUE(bn_ctx_end(context));
    EXPECT_NE(bn_ctx_get(context, 4000), nullptr);
}

TEST(DiffieHellman, TheStatedWorkspaceSufficesAtOtherSizesAndGenerators) {
    for (const auto& [bits, generator] : {std::pair{33, 3u}, {96, 5u}, {256, 2u}}) {
        std::vector<bn_word> buffer(dh_workspace_words(bits));
        dh_context context;
        EXPECT_FALSE(dh_init(context, bits, std::span(buffer).subspan(1)));
        ASSERT_TRUE(dh_init(context, bits, buffer));
        ASSERT_TRUE(dh_generate_parameters(context, bits, generator) && dh_generate_key(context));
        EXPECT_EQ(bn_num_bits(*context.p), bits);
        EXPECT_TRUE(generator != 5 || bn_mod_word(*context.p, 20) == 7);
        Bytes secret(32);
        EXPECT_TRUE(dh_compute_key(context, *context.y, secret));
    }
}

TEST(KeyAgreement, BothSidesReachOneSecretOverASafePrime) {
    for (int trial = 0; trial < 10; ++trial) {
        key_agreement server, client;
        ASSERT_TRUE(server.choose_parameters() && client.accept_parameters(server.prime(), 2));
        const Wide p = WideFrom(server.prime());
        EXPECT_TRUE(p >> 127 == 1 && p % 24 == 11);
        for (const Wide witness : {2, 3, 5, 7}) {
            EXPECT_TRUE(PowMod(witness, p - 1, p) == 1 && PowMod(witness, p / 2 - 1, p / 2) == 1);
        }
        EXPECT_EQ(server.shared_secret(client.public_value()).value(), client.shared_secret(server.public_value()));
    }
}

TEST(KeyAgreement, RefusesNumbersThatWouldGiveAKnownOrShortKey) {
    key_agreement side;
    ASSERT_TRUE(side.choose_parameters());
    const Wide p = WideFrom(side.prime());
    for (const Wide value : {Wide{0}, Wide{1}, p - 1, p, p + 2}) EXPECT_FALSE(side.shared_secret(BigEndian(value)));
    for (const Wide value : {Wide{2}, p - 2}) EXPECT_TRUE(side.shared_secret(BigEndian(value)));

    for (const Wide prime : {Wide{0}, p + 1}) EXPECT_FALSE(side.accept_parameters(BigEndian(prime), 2));
    ASSERT_TRUE(side.accept_parameters(BigEndian(65537), 2));
    EXPECT_FALSE(side.shared_secret(BigEndian(3)));
}

}  // namespace
}  // namespace orv
