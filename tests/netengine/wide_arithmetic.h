#pragma once

// 128-bit arithmetic the slow and obvious way, to check the big numbers against.

#include <cstdint>
#include <span>
#include <vector>

using Wide = unsigned __int128;

inline Wide WideFrom(std::span<const std::uint8_t> bigEndian) {
    Wide value = 0;
    for (const std::uint8_t byte : bigEndian) value = value << 8 | byte;
    return value;
}

inline std::vector<std::uint8_t> BigEndian(Wide value) {
    std::vector<std::uint8_t> bytes;
    for (int shift = 120; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return bytes;
}

inline Wide MulMod(Wide a, Wide b, Wide modulus) {
    const auto add = [modulus](Wide x, Wide y) { return x >= modulus - y ? x - (modulus - y) : x + y; };
    Wide product = 0;
    for (a %= modulus; b != 0; b >>= 1, a = add(a, a)) {
        if ((b & 1) != 0) product = add(product, a);
    }
    return product;
}

inline Wide PowMod(Wide base, Wide exponent, Wide modulus) {
    Wide power = 1;
    for (; exponent != 0; exponent >>= 1, base = MulMod(base, base, modulus)) {
        if ((exponent & 1) != 0) power = MulMod(power, base, modulus);
    }
    return power;
}
