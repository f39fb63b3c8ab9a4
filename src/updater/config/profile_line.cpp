#include "updater/config/profile_line.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/util/format.h"
#include "platform/text/encoding.h"

namespace {

using Radix = ProfileLine::Radix;
using Integer = ProfileLine::Integer;

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kWordEnds = " \t\r\n=";
constexpr int kNoDigit = 36;

bool SyntaxError() {
    return ReportProfileError("文法エラーです");
}

/// Letters count on from 10.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return c >= 'A' && c <= 'Z' ? c - 'A' + 10 : kNoDigit;
}

bool IsName(std::string_view word) {
    const auto allowed = [](char c) { return c == '_' || DigitValue(c) != kNoDigit; };
    return !word.empty() && DigitValue(word[0]) >= 10 && std::ranges::all_of(word, allowed);
}

bool Skip(std::string_view& word, std::string_view prefix) {
    if (!word.starts_with(prefix)) return false;
    word.remove_prefix(prefix.size());
    return true;
}

/// Takes "-" and then "+" off the front; only "-" alone means negative.
bool SkipSigns(std::string_view& word) {
    const bool minus = Skip(word, "-");
    return !Skip(word, "+") && minus;
}

std::optional<Integer> ReadDigits(std::string_view digits, int base, Radix radix, bool negative = false) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (DigitValue(c) >= base) return std::nullopt;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(DigitValue(c));
    }
    return Integer{static_cast<std::int32_t>(negative ? 0 - value : value), radix};
}

std::optional<Integer> ReadInteger(std::string_view word) {
    if (Skip(word, "0b")) return ReadDigits(word, 2, Radix::Binary);
    if (Skip(word, "0d")) return ReadDigits(word, 10, Radix::Decimal);
    if (Skip(word, "0x")) return ReadDigits(word, 16, Radix::Hexadecimal);
    if (word.size() > 1 && word[0] == '0') return std::nullopt;
    const bool negative = SkipSigns(word);
    return ReadDigits(word, 10, Radix::Decimal, negative);
}

/// The float nearest to the decimal value of the digits, rounded once from the exact value. Read as a double first
/// and then narrowed, it would be rounded twice, and a value just below the midpoint of two floats can land on the
/// midpoint and then go up: "1.00000017881393432617187" would give 0x3f800002 instead of 0x3f800001.
std::optional<float> ReadFloat(std::string_view word) {
    const bool negative = SkipSigns(word);
    if (word.find_first_not_of("0123456789.") != word.npos || std::ranges::count(word, '.') > 1) return std::nullopt;
    const std::size_t point = std::min(word.find('.'), word.size());
    const std::string_view whole = word.substr(0, point), fraction = word.substr(std::min(point + 1, word.size()));
    const std::string digits =
        std::string(whole.empty() ? "0" : whole) + '.' + std::string(fraction.empty() ? "0" : fraction);
    float value = 0.0f;
    const std::errc error =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ec;
    if (error == std::errc::result_out_of_range) {
        const bool tooLarge = whole.find_first_not_of('0') != whole.npos;
        value = tooLarge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return negative ? -value : value;
}

class LineParser {
public:
    explicit LineParser(std::string_view text) : whole_(text), rest_(text) {}

    std::optional<ProfileLine> Parse() {
        while (!rest_.empty()) {
            if (!TakeItem()) return std::nullopt;
        }
        const bool isValue = line_.HasContent() && !line_.IsSection();
        if (hasEquals_ != isValue || line_.name.empty() == line_.HasContent()) {
            SyntaxError();
            return std::nullopt;
        }
        if (!line_.HasContent()) line_.comment = whole_;
        return line_;
    }

private:
    std::string_view Take(std::size_t size) {
        const std::string_view taken = rest_.substr(0, size);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    bool SetContent(auto content) {
        if (line_.HasContent()) return SyntaxError();
        line_.content = std::move(content);
        return true;
    }

    bool TakeItem() {
        switch (rest_.front()) {
            case '[': return TakeSection();
            case '"': return TakeText();
            case '#': line_.comment = Take(rest_.size()); return true;
            case '=': hasEquals_ = true; break;
            default:
                if (kBlanks.find(rest_.front()) == kBlanks.npos) return TakeWord();
        }
        Take(1);
        return true;
    }

    bool TakeSection() {
        if (!SetContent(ProfileLine::Section{})) return false;
        const std::size_t end = rest_.find(']');
        if (end == rest_.npos) return ReportProfileError("セクション名終端記号']'がありません");
        line_.name = Take(end + 1).substr(1, end - 1);
        return IsName(line_.name) || ReportProfileError("セクション名がおかしいです");
    }

    bool TakeText() {
        for (std::size_t i = 1; i < rest_.size();) {
            if (rest_[i] == '"') return SetContent(std::string(Take(i + 1).substr(1, i - 1)));
            i += rest_.substr(i).starts_with("\\\"") ? 2 : platform::Cp932CharSize(rest_, i);
        }
        return ReportProfileError("テキスト終端記号'\"'がありません");
    }

    bool TakeWord() {
        const std::string_view word = Take(rest_.find_first_of(kWordEnds));
        if (IsName(word)) {
            line_.name = word;
            return true;
        }
        if (const auto integer = ReadInteger(word)) return SetContent(*integer);
        if (const auto number = ReadFloat(word)) return SetContent(*number);
        return SyntaxError();
    }

    std::string_view whole_;
    std::string_view rest_;
    ProfileLine line_;
    bool hasEquals_ = false;
};

std::string IntegerText(Integer integer) {
    const auto bits = static_cast<std::uint32_t>(integer.value);
    if (integer.radix == Radix::Decimal) return std::to_string(integer.value);
    if (integer.radix == Radix::Hexadecimal) return Format("0x%08x", bits);
    std::string text = "0b";
    for (int bit = std::max<int>(std::bit_width(bits), 1) - 1; bit >= 0; --bit) text += bits >> bit & 1 ? '1' : '0';
    return text;
}

}  // namespace

bool ReportProfileError(std::string_view message) {
    std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
    return false;
}

std::optional<ProfileLine> ProfileLine::Parse(std::string_view text) {
    return LineParser(text).Parse();
}

std::string ProfileLine::Text() const {
    if (!HasContent()) return comment;
    std::string text = IsSection() ? "[" + name + "]" : " " + name + "\t= ";
    if (const auto* value = std::get_if<std::string>(&content)) text += '"' + *value + '"';
    if (const auto* value = std::get_if<Integer>(&content)) text += IntegerText(*value);
    if (const auto* value = std::get_if<float>(&content)) text += Format("%f", *value);
    return comment.empty() ? text : text + "\t" + comment;
}
