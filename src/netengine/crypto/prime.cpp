#include "netengine/crypto/prime.h"

#include <bitset>

#include "netengine/crypto/bignum_random.h"
#include "netengine/crypto/bn_ctx.h"

namespace orv {
namespace {

constexpr bn_word kLargestSmallPrime = 17863;
constexpr int kMinSafePrimeBits = 32;

/// How far one search walks from its random start before it draws another.
constexpr bn_word kSearchSpan = 1u << 24;

/// Trial division of q + offset and 2 (q + offset) + 1. The big number is divided once; after that each candidate
/// costs only word divisions.
class safe_prime_sieve {
public:
    explicit safe_prime_sieve(const bignum& q) {
        for (std::size_t i = 0; i < residues_.size(); ++i) residues_[i] = bn_mod_word(q, primes_[i]);
    }

    bool passes(bn_word offset) const {
        for (std::size_t i = 1; i < residues_.size(); ++i) {
            const bn_word residue = (residues_[i] + offset) % primes_[i];
            if (residue == 0 || 2 * residue + 1 == primes_[i]) return false;
        }
        return true;
    }

private:
    const std::array<bn_word, 2048>& primes_ = small_primes();
    std::array<bn_word, 2048> residues_;
};

/// Walks from `start` through its residue class; `composite` when the walk found nothing of the right size.
primality search_safe_prime(bignum& p, int bits, const bignum& start, bn_word step, bn_ctx& context) {
    bn_frame frame(context);
    bignum* q = frame.get(start.capacity());
    if (!q) return primality::out_of_room;

    const safe_prime_sieve sieve(start);
    const int rounds = bn_prime_rounds(bits);
    for (bn_word offset = 0; offset < kSearchSpan; offset += step) {
        if (!sieve.passes(offset)) continue;
        if (!bn_copy(*q, start) || !bn_add_word(*q, offset) || bn_num_bits(*q) != bits - 1) break;
        if (!bn_shift_left_one(p, *q) || !bn_add_word(p, 1)) return primality::out_of_room;

        primality verdict = bn_test_prime(p, rounds, context);
        if (verdict == primality::probable_prime) verdict = bn_test_prime(*q, rounds, context);
        if (verdict != primality::composite) return verdict;
    }
    return primality::composite;
}

/// Squares y = witness^m up to `twos` - 1 times. A prime starts at 1 or passes through -1.
primality follow_squares(bignum& y, int twos, const bignum& minusOne, const bignum& candidate, bn_ctx& context) {
    if (y.is_one()) return primality::probable_prime;
    while (bn_compare(y, minusOne) != 0) {
        if (--twos == 0 || y.is_one()) return primality::composite;
        if (!bn_mod_mul(y, y, y, candidate, context)) return primality::out_of_room;
    }
    return primality::probable_prime;
}

}  // namespace

const std::array<bn_word, 2048>& small_primes() {
    static const auto primes = [] {
        std::array<bn_word, 2048> found{};
        std::bitset<kLargestSmallPrime + 1> struck;
        auto next = found.begin();
        for (bn_word n = 2; n <= kLargestSmallPrime; ++n) {
            if (struck[n]) continue;
            *next++ = n;
            for (bn_word multiple = n * n; multiple <= kLargestSmallPrime; multiple += n) struck.set(multiple);
        }
        return found;
    }();
    return primes;
}

int bn_prime_rounds(int bits) {
    constexpr struct {
        int belowBits;
        int rounds;
    } kRounds[] = {{150, 27}, {200, 18}, {250, 15}, {300, 12}, {350, 9}, {400, 8},
                   {450, 7},  {550, 6},  {650, 5},  {850, 4},  {1300, 3}};
    for (const auto& row : kRounds) {
        if (bits < row.belowBits) return row.rounds;
    }
    return 2;
}

primality bn_test_prime(const bignum& candidate, int rounds, bn_ctx& context) {
    if (!candidate.is_odd() || candidate.is_one() || candidate.negative) return primality::composite;
    bn_frame frame(context);
    bignum* minusOne = frame.get(candidate.used);
    bignum* oddPart = frame.get(candidate.used);
    bignum* y = frame.get(candidate.used + 1);
    if (!minusOne || !oddPart || !y) return primality::out_of_room;

    // candidate - 1 = 2^twos * oddPart
    bn_copy(*minusOne, candidate);
    bn_sub_word(*minusOne, 1);
    int twos = 1;
    while (!bn_test_bit(*minusOne, twos)) ++twos;
    bn_shift_right(*oddPart, *minusOne, twos);

    for (int round = 0; round < rounds; ++round) {
        if (!bn_rand_range(*y, *minusOne) || !bn_add_word(*y, 1) || !bn_mod_exp(*y, *y, *oddPart, candidate, context)) {
            return primality::out_of_room;
        }
        const primality verdict = follow_squares(*y, twos, *minusOne, candidate, context);
        if (verdict != primality::probable_prime) return verdict;
    }
    return primality::probable_prime;
}

bool bn_generate_safe_prime(bignum& p, int bits, residue_class classOfQ, bn_ctx& context) {
    bn_frame frame(context);
    bignum* start = frame.get(bn_words_for(bits));
    if (!start || bits < kMinSafePrimeBits) return false;

    primality verdict = primality::composite;
    while (verdict == primality::composite) {
        bn_rand(*start, bits - 1, bn_top::one_bit, bn_bottom::odd);
        bn_sub_word(*start, bn_mod_word(*start, classOfQ.step));
        bn_add_word(*start, classOfQ.remainder);
        verdict = search_safe_prime(p, bits, *start, classOfQ.step, context);
    }
    return verdict == primality::probable_prime;
}

int bn_safe_prime_workspace_words(int bits) {
    const int search = 2 * bn_words_for(bits);
    const int test = 3 * bn_words_for(bits) + 1;
    return search + test + bn_mod_exp_workspace_words(bits);
}

}  // namespace orv
