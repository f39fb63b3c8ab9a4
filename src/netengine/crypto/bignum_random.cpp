#include "netengine/crypto/bignum_random.h"

#include <algorithm>

#include "netengine/crypto/random_pool.h"

namespace orv {

bool bn_rand(bignum& result, int bits, bn_top top, bn_bottom bottom) {
    const int count = bn_words_for(bits);
    if (bits < 0 || count > result.capacity()) return false;
    if (bits == 0) return bn_set_word(result, 0);

    std::fill_n(result.words.begin(), count, 0);
    random_bytes(process_random_pool(),
                 byte_span(reinterpret_cast<std::uint8_t*>(result.words.data()), (bits + 7) / 8));
    result.words[count - 1] &= ~bn_word{0} >> (count * kBnWordBits - bits);
    result.settle(count, false);

    if (top != bn_top::any) bn_set_bit(result, bits - 1);
    if (top == bn_top::two_bits && bits > 1) bn_set_bit(result, bits - 2);
    if (bottom == bn_bottom::odd) bn_set_bit(result, 0);
    return true;
}

bool bn_rand_range(bignum& result, const bignum& bound) {
    if (bound.negative || bound.is_zero()) return false;
    const int bits = bn_num_bits(bound);
    if (bits == 1) return bn_set_word(result, 0);

    // A bound that begins 100... would refuse nearly half of all draws. Three times it still fits in one more bit,
    // so a wider draw can be folded back twice without bias.
    const bool fold = !bn_test_bit(bound, bits - 2) && !bn_test_bit(bound, bits - 3);
    do {
        if (!bn_rand(result, fold ? bits + 1 : bits, bn_top::any, bn_bottom::any)) return false;
        for (int folds = fold ? 2 : 0; folds > 0 && bn_compare(result, bound) >= 0; --folds) {
            bn_sub(result, result, bound);
        }
    } while (bn_compare(result, bound) >= 0);
    return true;
}

}  // namespace orv
