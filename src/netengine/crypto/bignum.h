#pragma once

// Signed multi-precision integers in storage of fixed size.
//
// An operation is false when its result does not fit, or when its context cannot supply the temporaries. The
// result may be one of the operands unless the operation says otherwise.

#include <cstdint>
#include <span>

#include "netengine/stream/little_endian.h"

namespace orv {

using bn_word = std::uint32_t;
inline constexpr int kBnWordBits = 32;

struct bn_ctx;

struct bignum {
    std::span<bn_word> words;  ///< The storage, least significant word first.
    int used = 0;              ///< Words that count; the last of them is never zero.
    bool negative = false;

    int capacity() const { return static_cast<int>(words.size()); }
    bn_word word(int index) const { return index >= 0 && index < used ? words[index] : 0; }
    bool is_zero() const { return used == 0; }
    bool is_one() const { return used == 1 && words[0] == 1 && !negative; }
    bool is_odd() const { return (word(0) & 1) != 0; }

    /// Makes the first `count` words the magnitude, less its leading zeros.
    void settle(int count, bool isNegative) {
        while (count > 0 && words[count - 1] == 0) --count;
        used = count;
        negative = isNegative && count > 0;
    }
};

constexpr int bn_words_for(int bits) {
    return (bits + kBnWordBits - 1) / kBnWordBits;
}

// Conversion. Bytes are big-endian magnitudes.
bool bn_from_bytes(bignum& result, byte_view bytes);
/// Writes no leading zeros. Returns the byte count, or -1 when `bytes` is too short.
int bn_to_bytes(const bignum& a, byte_span bytes);
int bn_num_bits(const bignum& a);
int bn_num_bytes(const bignum& a);
bool bn_set_word(bignum& result, bn_word value);
bool bn_copy(bignum& result, const bignum& a);

bool bn_set_bit(bignum& a, int bit);
bool bn_test_bit(const bignum& a, int bit);

// Negative, zero or positive as a is below, equal to or above b.
int bn_compare(const bignum& a, const bignum& b);
int bn_compare_magnitude(const bignum& a, const bignum& b);

bool bn_add(bignum& result, const bignum& a, const bignum& b);
bool bn_sub(bignum& result, const bignum& a, const bignum& b);
bool bn_add_word(bignum& a, bn_word value);
bool bn_sub_word(bignum& a, bn_word value);

// Shifts move the magnitude and keep the sign.
bool bn_shift_left(bignum& result, const bignum& a, int bits);
bool bn_shift_left_one(bignum& result, const bignum& a);
bool bn_shift_right(bignum& result, const bignum& a, int bits);

/// The result needs room for the words of both factors, and must be neither of them.
bool bn_mul(bignum& result, const bignum& a, const bignum& b);
bool bn_square(bignum& result, const bignum& a);

/// Divides towards zero, so the remainder has the dividend's sign. Either result may be null.
bool bn_div(bignum* quotient, bignum* remainder, const bignum& dividend, const bignum& divisor, bn_ctx& context);

/// The magnitude's remainder; `divisor` must not be zero.
bn_word bn_mod_word(const bignum& a, bn_word divisor);

bool bn_mod_mul(bignum& result, const bignum& a, const bignum& b, const bignum& modulus, bn_ctx& context);

/// base^exponent mod modulus; an exponent of zero gives 1.
bool bn_mod_exp(bignum& result, const bignum& base, const bignum& exponent, const bignum& modulus, bn_ctx& context);

/// Context words that `bn_mod_exp` takes at most when no operand has more than `bits`.
int bn_mod_exp_workspace_words(int bits);

}  // namespace orv
