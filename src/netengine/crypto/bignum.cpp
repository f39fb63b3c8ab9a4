// Conversion, comparison, addition and shifts.

#include "netengine/crypto/bignum.h"

#include <algorithm>
#include <bit>

namespace orv {
namespace {

constexpr int kWordBytes = sizeof(bn_word);

bool add_magnitudes(bignum& result, const bignum& a, const bignum& b, bool negative) {
    int count = std::max(a.used, b.used);
    if (count > result.capacity()) return false;
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
        carry += std::uint64_t{a.word(i)} + b.word(i);
        result.words[i] = static_cast<bn_word>(carry);
        carry >>= kBnWordBits;
    }
    if (carry != 0) {
        if (count == result.capacity()) return false;
        result.words[count++] = 1;
    }
    result.settle(count, negative);
    return true;
}

bool subtract_magnitudes(bignum& result, const bignum& larger, const bignum& smaller, bool negative) {
    if (larger.used > result.capacity()) return false;
    std::int64_t borrow = 0;
    for (int i = 0; i < larger.used; ++i) {
        borrow += std::int64_t{larger.word(i)} - smaller.word(i);
        result.words[i] = static_cast<bn_word>(borrow);
        borrow >>= kBnWordBits;
    }
    result.settle(larger.used, negative);
    return true;
}

/// a + b, with b taken as having the given sign.
bool add_signed(bignum& result, const bignum& a, const bignum& b, bool bNegative) {
    if (a.negative == bNegative) return add_magnitudes(result, a, b, bNegative);
    if (bn_compare_magnitude(a, b) >= 0) return subtract_magnitudes(result, a, b, a.negative);
    return subtract_magnitudes(result, b, a, bNegative);
}

bool add_signed_word(bignum& a, bn_word value, bool negative) {
    return add_signed(a, a, bignum{.words = {&value, 1}, .used = value != 0 ? 1 : 0}, negative);
}

/// The 32 bits of the magnitude from `bit` upwards; bits outside the number are zero.
bn_word word_at_bit(const bignum& a, int bit) {
    const int index = bit >> 5;
    const std::uint64_t pair = std::uint64_t{a.word(index + 1)} << kBnWordBits | a.word(index);
    return static_cast<bn_word>(pair >> (bit & (kBnWordBits - 1)));
}

}  // namespace

bool bn_from_bytes(bignum& result, byte_view bytes) {
    while (!bytes.empty() && bytes.front() == 0) bytes = bytes.subspan(1);
    if (bytes.size() > result.words.size_bytes()) return false;
    const int length = static_cast<int>(bytes.size());
    const int count = bn_words_for(8 * length);
    std::fill_n(result.words.begin(), count, 0);
    for (int i = 0; i < length; ++i) {
        result.words[i / kWordBytes] |= bn_word{bytes[length - 1 - i]} << (8 * (i % kWordBytes));
    }
    result.settle(count, false);
    return true;
}

int bn_to_bytes(const bignum& a, byte_span bytes) {
    const int length = bn_num_bytes(a);
    if (length > std::ssize(bytes)) return -1;
    for (int i = 0; i < length; ++i) bytes[length - 1 - i] = static_cast<std::uint8_t>(word_at_bit(a, 8 * i));
    return length;
}

int bn_num_bits(const bignum& a) {
    return a.used == 0 ? 0 : a.used * kBnWordBits - std::countl_zero(a.words[a.used - 1]);
}

int bn_num_bytes(const bignum& a) {
    return (bn_num_bits(a) + 7) / 8;
}

bool bn_set_word(bignum& result, bn_word value) {
    result.settle(0, false);
    return bn_add_word(result, value);
}

bool bn_copy(bignum& result, const bignum& a) {
    return bn_shift_right(result, a, 0);
}

bool bn_set_bit(bignum& a, int bit) {
    const int index = bit / kBnWordBits;
    if (bit < 0 || index >= a.capacity()) return false;
    while (a.used <= index) a.words[a.used++] = 0;
    a.words[index] |= bn_word{1} << (bit % kBnWordBits);
    return true;
}

bool bn_test_bit(const bignum& a, int bit) {
    return (word_at_bit(a, bit) & 1) != 0;
}

int bn_compare_magnitude(const bignum& a, const bignum& b) {
    for (int i = std::max(a.used, b.used) - 1; i >= 0; --i) {
        if (a.word(i) != b.word(i)) return a.word(i) < b.word(i) ? -1 : 1;
    }
    return 0;
}

int bn_compare(const bignum& a, const bignum& b) {
    const int order = a.negative == b.negative ? bn_compare_magnitude(a, b) : 1;
    return a.negative ? -order : order;
}

bool bn_add(bignum& result, const bignum& a, const bignum& b) {
    return add_signed(result, a, b, b.negative);
}

bool bn_sub(bignum& result, const bignum& a, const bignum& b) {
    return add_signed(result, a, b, !b.negative);
}

bool bn_add_word(bignum& a, bn_word value) {
    return add_signed_word(a, value, false);
}

bool bn_sub_word(bignum& a, bn_word value) {
    return add_signed_word(a, value, true);
}

bool bn_shift_left(bignum& result, const bignum& a, int bits) {
    const int count = a.is_zero() ? 0 : bn_words_for(bn_num_bits(a) + bits);
    if (bits < 0 || count > result.capacity()) return false;
    for (int i = count - 1; i >= 0; --i) result.words[i] = word_at_bit(a, i * kBnWordBits - bits);
    result.settle(count, a.negative);
    return true;
}

bool bn_shift_left_one(bignum& result, const bignum& a) {
    return bn_shift_left(result, a, 1);
}

bool bn_shift_right(bignum& result, const bignum& a, int bits) {
    const int count = bn_words_for(std::max(bn_num_bits(a) - bits, 0));
    if (bits < 0 || count > result.capacity()) return false;
    for (int i = 0; i < count; ++i) result.words[i] = word_at_bit(a, i * kBnWordBits + bits);
    result.settle(count, a.negative);
    return true;
}

}  // namespace orv
