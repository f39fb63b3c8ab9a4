#pragma once

#include "netengine/crypto/bignum.h"

namespace orv {

/// Which of a random number's highest bits are forced to one.
enum class bn_top : int { any = -1, one_bit = 0, two_bits = 1 };
enum class bn_bottom : int { any = 0, odd = 1 };

/// A number of at most `bits` from the process's random pool.
bool bn_rand(bignum& result, int bits, bn_top top, bn_bottom bottom);

/// A uniform number from 0 to below the positive `bound`. The result needs room for one bit more than the bound.
bool bn_rand_range(bignum& result, const bignum& bound);

}  // namespace orv
