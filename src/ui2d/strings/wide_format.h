#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "ui2d/strings/jor_string.h"

namespace JSTR {

/// One argument of a wide format: a number, a wide text or a code page 932 text.
class FormatArgument {
public:
    using Value = std::variant<long long, double, std::u16string_view, std::string_view>;

    FormatArgument(std::integral auto number) : value_(static_cast<long long>(number)) {}
    FormatArgument(double number) : value_(number) {}
    FormatArgument(const char16_t* text) : value_(std::u16string_view(text ? text : u"(null)")) {}
    FormatArgument(const char* mbText) : value_(std::string_view(mbText ? mbText : "(null)")) {}
    FormatArgument(std::u16string_view text) : value_(text) {}
    FormatArgument(const std::u16string& text) : value_(std::u16string_view(text)) {}
    FormatArgument(const CJorString& text) : value_(text.View()) {}

    const Value& Get() const { return value_; }

private:
    Value value_;
};

/// printf for UTF-16 text. "%s" takes either kind of text and "%c" a code unit.
///
/// Integers have 32 bits unless the conversion says "ll" or "I64". A conversion whose argument is
/// missing or of the wrong kind writes nothing.
std::u16string FormatWideList(std::u16string_view format, std::initializer_list<FormatArgument> arguments);

template <typename... Arguments>
std::u16string FormatWide(std::u16string_view format, const Arguments&... arguments) {
    return FormatWideList(format, {FormatArgument(arguments)...});
}

/// The longest text that SetFormattedString stores; a longer one is cut, with a fatal stop.
inline constexpr std::size_t kMaxFormattedLength = 2047;

void StoreFormatted(CJorString& target, std::u16string_view text);

}  // namespace JSTR

/// Formats as JSTR::FormatWide does, into a pooled string.
template <typename... Arguments>
void SetFormattedString(JSTR::CJorString& target, std::u16string_view format, const Arguments&... arguments) {
    JSTR::StoreFormatted(target, JSTR::FormatWide(format, arguments...));
}
