#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

/// A member's place in its game session as a single set bit, or a mask of several members.
using MemberBit = std::uint32_t;

inline constexpr int kMaxMembers = 32;

/// The host creates the session and so holds the first place.
inline constexpr MemberBit kHostBit = 1;
inline constexpr MemberBit kAllButHost = ~kHostBit;

/// Code page 932, padded with zeros; a full name has no terminator.
using MemberName = std::array<char, 32>;

/// The text of a fixed field, up to its first zero or its end.
template <class Char, std::size_t N>
std::basic_string_view<Char> FieldText(const std::array<Char, N>& field) {
    return {field.begin(), std::ranges::find(field, Char{})};
}

/// Cut to 32 bytes.
inline MemberName MakeMemberName(std::string_view text) {
    MemberName name{};
    text.copy(name.data(), name.size());
    return name;
}
