// Division, and the modular product and power that rest on it.

#include <algorithm>
#include <bit>

#include "netengine/crypto/bignum.h"
#include "netengine/crypto/bn_ctx.h"

namespace orv {
namespace {

constexpr std::uint64_t kWordMax = 0xffffffff;
constexpr int kMaxWindowBits = 6;

/// rest += factor * divisor, over the divisor's words and one more. True when the sum wrapped past zero.
bool add_multiple(bn_word* rest, const bignum& divisor, bn_word factor, int sign) {
    std::uint64_t product = 0;
    std::int64_t carry = 0;
    for (int i = 0; i <= divisor.used; ++i) {
        product = (product >> kBnWordBits) + std::uint64_t{divisor.word(i)} * factor;
        carry += std::int64_t{rest[i]} + sign * static_cast<std::int64_t>(product & kWordMax);
        rest[i] = static_cast<bn_word>(carry);
        carry >>= kBnWordBits;
    }
    return carry != 0;
}

/// One digit of long division. With the divisor's top bit set, the estimate from the top words is at most two
/// too large; an overdraft is paid back.
bn_word divide_step(bn_word* rest, const bignum& divisor) {
    const std::uint64_t top = std::uint64_t{rest[divisor.used]} << kBnWordBits | rest[divisor.used - 1];
    auto digit = static_cast<bn_word>(std::min(top / divisor.words[divisor.used - 1], kWordMax));
    for (bool overdrawn = add_multiple(rest, divisor, digit, -1); overdrawn; --digit) {
        overdrawn = !add_multiple(rest, divisor, 1, +1);
    }
    return digit;
}

int window_bits(int exponentBits) {
    if (exponentBits > 671) return kMaxWindowBits;
    if (exponentBits > 239) return 5;
    if (exponentBits > 79) return 4;
    return exponentBits > 23 ? 3 : 1;
}

/// base^1, base^3, ... base^(2^window - 1).
using odd_powers = std::array<bignum*, 1 << (kMaxWindowBits - 1)>;

bool make_odd_powers(odd_powers& powers, int window, const bignum& base, const bignum& modulus, bn_frame& frame,
                     bn_ctx& context) {
    bignum* square = frame.get(modulus.used);
    powers[0] = frame.get(modulus.used);
    if (!square || !powers[0] || !bn_div(nullptr, powers[0], base, modulus, context) ||
        !bn_mod_mul(*square, *powers[0], *powers[0], modulus, context)) {
        return false;
    }
    for (int i = 1; i < 1 << (window - 1); ++i) {
        powers[i] = frame.get(modulus.used);
        if (!powers[i] || !bn_mod_mul(*powers[i], *powers[i - 1], *square, modulus, context)) return false;
    }
    return true;
}

}  // namespace

bool bn_div(bignum* quotient, bignum* remainder, const bignum& dividend, const bignum& divisor, bn_ctx& context) {
    if (divisor.is_zero()) return false;
    const int digitCount = std::max(dividend.used - divisor.used + 1, 0);
    bn_frame frame(context);
    bignum* rest = frame.get(dividend.used + 1);
    bignum* scaled = frame.get(divisor.used);
    bignum* digits = frame.get(digitCount);
    if (!rest || !scaled || !digits) return false;

    const int scale = std::countl_zero(divisor.words[divisor.used - 1]);
    std::ranges::fill(rest->words, 0);
    bn_shift_left(*rest, dividend, scale);
    bn_shift_left(*scaled, divisor, scale);
    for (int i = digitCount - 1; i >= 0; --i) digits->words[i] = divide_step(&rest->words[i], *scaled);
    digits->settle(digitCount, dividend.negative != divisor.negative);
    rest->settle(rest->capacity(), dividend.negative);

    return (!quotient || bn_copy(*quotient, *digits)) && (!remainder || bn_shift_right(*remainder, *rest, scale));
}

bn_word bn_mod_word(const bignum& a, bn_word divisor) {
    std::uint64_t rest = 0;
    for (int i = a.used - 1; i >= 0; --i) rest = (rest << kBnWordBits | a.words[i]) % divisor;
    return static_cast<bn_word>(rest);
}

bool bn_mod_mul(bignum& result, const bignum& a, const bignum& b, const bignum& modulus, bn_ctx& context) {
    bn_frame frame(context);
    bignum* product = frame.get(a.used + b.used);
    return product && (&a == &b ? bn_square(*product, a) : bn_mul(*product, a, b)) &&
           bn_div(nullptr, &result, *product, modulus, context);
}

// A sliding window: from the top of the exponent, each run of bits that begins and ends with a one costs a single
// product with a tabled power.
bool bn_mod_exp(bignum& result, const bignum& base, const bignum& exponent, const bignum& modulus, bn_ctx& context) {
    const int bits = bn_num_bits(exponent);
    if (bits == 0) return bn_set_word(result, 1);

    const int window = window_bits(bits);
    bn_frame frame(context);
    bignum* power = frame.get(modulus.used);
    odd_powers powers{};
    if (!power || !bn_set_word(*power, 1) || !make_odd_powers(powers, window, base, modulus, frame, context)) {
        return false;
    }
    for (int bit = bits - 1; bit >= 0;) {
        int last = bn_test_bit(exponent, bit) ? std::max(bit - window + 1, 0) : bit;
        while (last < bit && !bn_test_bit(exponent, last)) ++last;
        int run = 0;
        for (; bit >= last; --bit) {
            run = 2 * run + (bn_test_bit(exponent, bit) ? 1 : 0);
            if (!bn_mod_mul(*power, *power, *power, modulus, context)) return false;
        }
        if (run != 0 && !bn_mod_mul(*power, *power, *powers[run / 2], modulus, context)) return false;
    }
    return bn_copy(result, *power);
}

int bn_mod_exp_workspace_words(int bits) {
    const int words = bn_words_for(bits);
    const int tabled = (2 + (1 << (window_bits(bits) - 1))) * words;
    const int product = 2 * words;
    const int division = 2 * (product + 1);
    return tabled + product + division;
}

}  // namespace orv
