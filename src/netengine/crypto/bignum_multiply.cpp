// Products and squares.

#include <algorithm>

#include "netengine/crypto/bignum.h"

namespace orv {
namespace {

/// The running total of one column of word products: 96 bits.
class column_sum {
public:
    void add(bn_word a, bn_word b) {
        const std::uint64_t product = std::uint64_t{a} * b;
        low_ += product;
        high_ += low_ < product ? 1 : 0;
    }

    /// Takes the column's word out and leaves the carry into the next column.
    bn_word finish() {
        const auto word = static_cast<bn_word>(low_);
        low_ = low_ >> kBnWordBits | std::uint64_t{high_} << kBnWordBits;
        high_ = 0;
        return word;
    }

private:
    std::uint64_t low_ = 0;
    bn_word high_ = 0;
};

template <int size>
void multiply_columns(bn_word* result, const bn_word* a, const bn_word* b) {
    column_sum sum;
#pragma GCC unroll 16
    for (int column = 0; column < 2 * size; ++column) {
        for (int i = std::max(0, column - size + 1); i <= std::min(column, size - 1); ++i) sum.add(a[i], b[column - i]);
        result[column] = sum.finish();
    }
}

template <int N>
using fixed = std::integral_constant<int, N>;

/// Each product off the diagonal occurs twice and is made once. `size` is an int, or `fixed` for a kernel of its own.
void square_columns(bn_word* result, const bn_word* a, auto size) {
    column_sum sum;
    for (int column = 0; column < 2 * size; ++column) {
        for (int i = std::max(0, column - size + 1); 2 * i < column; ++i) {
            sum.add(a[i], a[column - i]);
            sum.add(a[i], a[column - i]);
        }
        if (column % 2 == 0) sum.add(a[column / 2], a[column / 2]);
        result[column] = sum.finish();
    }
}

void multiply_rows(bn_word* result, const bignum& a, const bignum& b) {
    std::fill_n(result, a.used + b.used, 0);
    for (int i = 0; i < a.used; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < b.used; ++j) {
            carry += std::uint64_t{a.words[i]} * b.words[j] + result[i + j];
            result[i + j] = static_cast<bn_word>(carry);
            carry >>= kBnWordBits;
        }
        result[i + b.used] = static_cast<bn_word>(carry);
    }
}

}  // namespace

bool bn_mul(bignum& result, const bignum& a, const bignum& b) {
    if (&result == &a || &result == &b || a.used + b.used > result.capacity()) return false;
    if (a.used == 4 && b.used == 4) {
        multiply_columns<4>(result.words.data(), a.words.data(), b.words.data());
    } else if (a.used == 8 && b.used == 8) {
        multiply_columns<8>(result.words.data(), a.words.data(), b.words.data());
    } else {
        multiply_rows(result.words.data(), a, b);
    }
    result.settle(a.used + b.used, a.negative != b.negative);
    return true;
}

bool bn_square(bignum& result, const bignum& a) {
    if (&result == &a || 2 * a.used > result.capacity()) return false;
    switch (a.used) {
        case 4: square_columns(result.words.data(), a.words.data(), fixed<4>{}); break;
        case 8: square_columns(result.words.data(), a.words.data(), fixed<8>{}); break;
        default: square_columns(result.words.data(), a.words.data(), a.used); break;
    }
    result.settle(2 * a.used, false);
    return true;
}

}  // namespace orv
