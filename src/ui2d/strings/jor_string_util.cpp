#include "ui2d/strings/jor_string_util.h"

#include <algorithm>
#include <vector>

#include "core/util/debug.h"
#include "core/util/format.h"
#include "platform/text/encoding.h"

namespace JSTR {
namespace {

constexpr std::size_t kMaxParsedLength = 1022;

constexpr const char16_t* kUnconvertible = u"-";

/// The conversion puts a '?' for each byte that it refuses, and a '?' byte can never be the second of a character.
bool WasRefused(std::string_view mbText, std::u16string_view wide) {
    return std::ranges::count(wide, u'?') != std::ranges::count(mbText, '?');
}

const char16_t* ConvertIntoWorkBuffer(std::string_view mbText) {
    const std::u16string wide = platform::Cp932ToUtf16(mbText);
    if (WasRefused(mbText, wide)) {
        FatalStop("MBS→WC 変換失敗");
        return kUnconvertible;
    }
    const std::span<char16_t> buffer = GetWorkBuffer(wide.size() + 1);
    buffer[wide.copy(buffer.data(), wide.size())] = u'\0';
    return buffer.data();
}

void StopOnSyntax(const char* fault, std::string_view text) {
    FatalStop("%s", fault);
    FatalStop("%s", platform::Cp932ToUtf8(text).c_str());
}

}  // namespace

CJorStringUtil gJorStringUtil;

std::span<char16_t> GetWorkBuffer(std::size_t length) {
    thread_local std::vector<char16_t> buffer;
    if (length > buffer.size()) buffer.resize(length);
    return buffer;
}

const char16_t* MbToWide(const char* mbText) {
    return mbText ? ConvertIntoWorkBuffer(mbText) : nullptr;
}

const char16_t* MbToWide(std::string_view mbText) {
    return mbText.empty() ? nullptr : ConvertIntoWorkBuffer(mbText);
}

const char* CJorStringUtil::ToMb(const char16_t* text) {
    buffer_ = text ? platform::Utf16ToCp932(text) : std::string();
    return buffer_.c_str();
}

const char* CJorStringUtil::ToCString(std::string_view mbText) {
    return buffer_.assign(mbText).c_str();
}

bool CJorStringUtil::FindNth(std::string_view text, std::string_view pattern, int n, int* position) {
    int matches = 0;
    for (std::size_t at = text.find(pattern); at != text.npos; at = text.find(pattern, at + 1)) {
        if (matches++ != n) continue;
        if (position) *position = static_cast<int>(at);
        return true;
    }
    return false;
}

bool CJorStringUtil::ParseFloatList(std::string_view text, std::string_view open, std::span<float, 3> values,
                                    std::string_view close) {
    if (text.size() > kMaxParsedLength) {
        FatalStop("文字列が基底サイズを越えている");
        return false;
    }
    const std::size_t start = text.find(open);
    if (start == text.npos) return false;

    std::string_view rest = text.substr(start + open.size());
    std::size_t fields = 0;
    const auto storeField = [&](std::size_t length) {
        if (fields < values.size()) values[fields] = static_cast<float>(LeadingDouble(rest.substr(0, length)));
        ++fields;
    };

    // A field that a comma ends must hold a number; it keeps its slot, so the numbers after it stay in theirs.
    for (std::size_t comma; (comma = rest.find(',')) != rest.npos; rest.remove_prefix(comma + 1)) {
        if (comma == 0) {
            StopOnSyntax("文字列のミスの可能性(キャンセルで、原因文字列を表示)", text);
            ++fields;
        } else {
            storeField(comma);
        }
    }
    if (fields != values.size() - 1) {
        StopOnSyntax("ファンクションの引数が異なる。文法ミスの可能性(キャンセルで、原因文字列を表示)", text);
    }

    // The last field is whatever stands before the close marker, an empty one (read as 0) included.
    const std::size_t end = rest.find(close);
    if (end == rest.npos) {
        StopOnSyntax("ファンクション終端文字列が見つからない。文法ミスの可能性(キャンセルで、原因文字列を表示)", text);
        return false;
    }
    storeField(end);
    return true;
}

}  // namespace JSTR
