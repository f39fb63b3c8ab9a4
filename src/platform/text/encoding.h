#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Conversions between the three encodings in use: UTF-8 (sources, the host), code page 932 (files, the wire, every
/// limit counted in bytes) and UTF-16 (wide text). None fails: what is malformed, or has no code in the target,
/// becomes '?'. All may be called from any thread.
namespace platform {

std::u16string Cp932ToUtf16(std::string_view text);
std::string Utf16ToCp932(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::string Cp932ToUtf8(std::string_view text);
std::string Utf8ToCp932(std::string_view text);

/// Whether the byte, standing at the start of a character, begins a two-byte character.
constexpr bool IsCp932LeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// Bytes of the character that starts at `offset`: 1 or 2. A lead byte that ends the text counts as 1.
constexpr std::size_t Cp932CharSize(std::string_view text, std::size_t offset) {
    return offset + 1 < text.size() && IsCp932LeadByte(text[offset]) ? 2 : 1;
}

/// The start of the character that holds byte `offset`; the text's size for an offset at or past its end.
std::size_t Cp932CharStart(std::string_view text, std::size_t offset);

/// The longest beginning of the text that has at most `maxBytes` bytes and halves no character.
inline std::string_view Cp932Prefix(std::string_view text, std::size_t maxBytes) {
    return text.substr(0, Cp932CharStart(text, maxBytes));
}

/// Orders code page 932 texts by their bytes, with A-Z taken as a-z (trail bytes stay as they are).
/// Negative, zero or positive, as `a` comes before, with or after `b`.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace platform
