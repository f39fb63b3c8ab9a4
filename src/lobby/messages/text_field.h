#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "netengine/stream/fields.h"

namespace lobby {

/// A string literal as a template argument.
template <std::size_t N>
struct Literal {
    constexpr Literal(const char (&source)[N]) { std::copy_n(source, N, text); }
    char text[N];
};

// What a text field is filled from. Each holds UTF-8; a text too long for the field loses whole characters.

/// Code page 932, with zeros up to the field's full width: the form of every request.
struct Padded {
    std::string_view text;
};

/// The same in UTF-16LE, made from no more than the text's first `sourceBytes` bytes of code page 932.
struct PaddedWide {
    std::string_view text;
    std::size_t sourceBytes;
};

/// Code page 932 at its own length.
struct Unpadded {
    std::string_view text;
};

/// Throws `std::runtime_error` when a length or count lies beyond its field.
void CheckSize(const char* direction, const char* record, const char* field, std::size_t size, std::size_t max);

// These fill a zeroed field and return the length that goes in front of it.
std::size_t Store(std::span<char> field, Padded source);
std::size_t Store(std::span<char> field, PaddedWide source);
std::size_t Store(std::span<char> field, Unpadded source);

/// The field up to its first zero or its end, as UTF-8.
std::string Load(std::span<const char> field);

/// A length and that many bytes, except that a length of 0 is still followed by one byte.
template <Literal Record, Literal Name, std::size_t Max, class Length = std::uint8_t>
struct TextField {
    TextField() = default;
    TextField(Padded source) { size = static_cast<Length>(Store(bytes, source)); }
    TextField(PaddedWide source) { size = static_cast<Length>(Store(bytes, source)); }
    TextField(Unpadded source) { size = static_cast<Length>(Store(bytes, source)); }

    std::string Text() const { return Load(std::span(bytes).first(std::min<std::size_t>(size, Max))); }

    void write(orv::field_writer& out) const {
        CheckSize("write", Record.text, Name.text, size, Max);
        out(size);
        out.elements(std::span(bytes).first(Carried()));
    }

    void read(orv::field_reader& in) {
        in(size);
        CheckSize("read", Record.text, Name.text, size, Max);
        bytes = {};
        in.elements(std::span(bytes).first(Carried()));
    }

    Length size = 0;
    std::array<char, Max> bytes{};

private:
    std::size_t Carried() const { return std::max<std::size_t>(size, 1); }
};

}  // namespace lobby
