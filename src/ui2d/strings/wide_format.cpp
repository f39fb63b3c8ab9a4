#include "ui2d/strings/wide_format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "core/util/debug.h"
#include "core/util/format.h"
#include "platform/text/encoding.h"

namespace JSTR {
namespace {

constexpr int kMaxFieldWidth = 1 << 16;

/// One "%" conversion, taken apart.
struct Conversion {
    std::string flags;
    int width = 0;
    int precision = -1;
    bool is64Bit = false;
    char16_t type = u'\0';
};

bool IsOneOf(char16_t character, std::u16string_view set) {
    return set.find(character) != set.npos;
}

std::u16string Widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u16string Padded(std::u16string_view text, const Conversion& conversion) {
    const std::u16string padding(std::max(conversion.width - static_cast<int>(text.size()), 0), u' ');
    const bool leftAligned = conversion.flags.find('-') != std::string::npos;
    return leftAligned ? std::u16string(text) + padding : padding + std::u16string(text);
}

template <typename Number>
std::u16string PrintNumber(const Conversion& conversion, const char* lengthModifier, Number number) {
    const std::string format = "%" + conversion.flags + "*.*" + lengthModifier + static_cast<char>(conversion.type);
    return Widen(Format(format.c_str(), conversion.width, conversion.precision, number));
}

std::u16string Print(const Conversion& conversion, double number) {
    return IsOneOf(conversion.type, u"feEgG") ? PrintNumber(conversion, "", number) : u"";
}

std::u16string Print(const Conversion& conversion, long long number) {
    if (IsOneOf(conversion.type, u"cC")) return Padded(std::u16string(1, static_cast<char16_t>(number)), conversion);
    if (!IsOneOf(conversion.type, u"diuoxX")) return Print(conversion, static_cast<double>(number));
    return conversion.is64Bit ? PrintNumber(conversion, "ll", number)
                              : PrintNumber(conversion, "", static_cast<std::int32_t>(number));
}

std::u16string Print(const Conversion& conversion, std::u16string_view text) {
    if (!IsOneOf(conversion.type, u"sS")) return u"";
    return Padded(conversion.precision < 0 ? text : text.substr(0, conversion.precision), conversion);
}

std::u16string Print(const Conversion& conversion, std::string_view mbText) {
    return Print(conversion, platform::Cp932ToUtf16(mbText));
}

class Formatter {
public:
    Formatter(std::u16string_view format, std::span<const FormatArgument> arguments)
        : format_(format), arguments_(arguments) {}

    std::u16string Run() {
        std::u16string result;
        while (!format_.empty()) {
            if (Accept(u"%%")) {
                result += u'%';
            } else if (Accept(u"%")) {
                result += Convert(ReadConversion());
            } else {
                result += Next();
            }
        }
        return result;
    }

private:
    char16_t Peek() const { return format_.empty() ? u'\0' : format_.front(); }

    char16_t Next() {
        const char16_t character = Peek();
        if (!format_.empty()) format_.remove_prefix(1);
        return character;
    }

    bool Accept(std::u16string_view word) {
        if (!format_.starts_with(word)) return false;
        format_.remove_prefix(word.size());
        return true;
    }

    const FormatArgument::Value* NextArgument() {
        if (arguments_.empty()) return nullptr;
        const FormatArgument::Value& value = arguments_.front().Get();
        arguments_ = arguments_.subspan(1);
        return &value;
    }

    int ReadCount() {
        if (Accept(u"*")) {
            const long long* count = std::get_if<long long>(NextArgument());
            return count ? static_cast<int>(std::clamp<long long>(*count, -kMaxFieldWidth, kMaxFieldWidth)) : 0;
        }
        int count = 0;
        while (Peek() >= u'0' && Peek() <= u'9') count = std::min(count * 10 + (Next() - u'0'), kMaxFieldWidth);
        return count;
    }

    Conversion ReadConversion() {
        Conversion conversion;
        while (IsOneOf(Peek(), u"-+ #0")) conversion.flags += static_cast<char>(Next());
        conversion.width = ReadCount();
        if (conversion.width < 0) {
            conversion.flags += '-';
            conversion.width = -conversion.width;
        }
        if (Accept(u".")) conversion.precision = ReadCount();
        conversion.is64Bit = Accept(u"ll") || Accept(u"I64");
        while (IsOneOf(Peek(), u"hlLw")) Next();
        conversion.type = Next();
        return conversion;
    }

    std::u16string Convert(const Conversion& conversion) {
        const FormatArgument::Value* argument = NextArgument();
        if (!argument) return u"";
        return std::visit([&](auto value) { return Print(conversion, value); }, *argument);
    }

    std::u16string_view format_;
    std::span<const FormatArgument> arguments_;
};

}  // namespace

std::u16string FormatWideList(std::u16string_view format, std::initializer_list<FormatArgument> arguments) {
    return Formatter(format, arguments).Run();
}

void StoreFormatted(CJorString& target, std::u16string_view text) {
    if (text.size() > kMaxFormattedLength) FatalStop("整形文字列のサイズが大きすぎる、使い方を工夫しよう");
    target.AssignWide(text.substr(0, kMaxFormattedLength));
}

}  // namespace JSTR
