#include "platform/text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

/// One direction of conversion. It carries state, so each thread has its own.
template <typename From, typename To>
class Converter {
public:
    Converter(const char* from, const char* to) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("the C library cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::basic_string<To> operator()(std::basic_string_view<From> text) {
        constexpr std::size_t kMostUnitsPerUnit = 3;
        std::basic_string<To> result(text.size() * kMostUnitsPerUnit, To{});
        std::size_t written = 0;
        while (!text.empty()) {
            char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
            char* out = reinterpret_cast<char*>(result.data() + written);
            std::size_t inLeft = text.size() * sizeof(From);
            std::size_t outLeft = (result.size() - written) * sizeof(To);
            iconv(handle_, &in, &inLeft, &out, &outLeft);
            written = result.size() - outLeft / sizeof(To);
            text.remove_prefix(text.size() - inLeft / sizeof(From));
            if (text.empty()) break;
            result[written++] = To{'?'};
            text.remove_prefix(RefusedUnits(text));
        }
        result.resize(written);
        return result;
    }

private:
    /// A surrogate pair is one character, so it gets one '?'.
    static std::size_t RefusedUnits(std::basic_string_view<From> text) {
        if constexpr (sizeof(From) == 2) {
            if (text.size() > 1 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00) return 2;
        }
        return 1;
    }

    iconv_t handle_;
};

int FoldCase(char c, bool isTrailByte) {
    return !isTrailByte && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c);
}

}  // namespace

std::u16string Cp932ToUtf16(std::string_view text) {
    thread_local Converter<char, char16_t> convert("CP932", kUtf16);
    return convert(text);
}

std::string Utf16ToCp932(std::u16string_view text) {
    thread_local Converter<char16_t, char> convert(kUtf16, "CP932");
    return convert(text);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    thread_local Converter<char, char16_t> convert("UTF-8", kUtf16);
    return convert(text);
}

std::string Utf16ToUtf8(std::u16string_view text) {
    thread_local Converter<char16_t, char> convert(kUtf16, "UTF-8");
    return convert(text);
}

std::string Cp932ToUtf8(std::string_view text) {
    return Utf16ToUtf8(Cp932ToUtf16(text));
}

std::string Utf8ToCp932(std::string_view text) {
    return Utf16ToCp932(Utf8ToUtf16(text));
}

std::size_t Cp932CharStart(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    // Lead and trail bytes overlap, so only a walk from the beginning can tell them apart.
    std::size_t start = 0;
    while (start + Cp932CharSize(text, start) <= offset) start += Cp932CharSize(text, start);
    return start;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    bool isTrailByte = false;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (const int order = FoldCase(a[i], isTrailByte) - FoldCase(b[i], isTrailByte)) return order;
        isTrailByte = !isTrailByte && IsCp932LeadByte(a[i]);
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace platform
