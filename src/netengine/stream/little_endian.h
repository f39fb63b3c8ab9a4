#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace orv {

static_assert(std::endian::native == std::endian::little, "wire fields are copied in the machine's byte order");

using byte_span = std::span<std::uint8_t>;
using byte_view = std::span<const std::uint8_t>;

/// The unaligned field at `offset`, or zero when it does not lie wholly inside `bytes`.
template <class T>
T peek(byte_view bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

/// Overwrites the unaligned field at `offset`, provided that it lies wholly inside `bytes`.
template <class T>
void poke(byte_span bytes, std::size_t offset, T value) {
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

constexpr std::size_t round_up(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

}  // namespace orv
