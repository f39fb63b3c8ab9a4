#include "lobby/app/text_checks.h"

#include "lobby/util/words.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

constexpr std::size_t kCheckedBytes = 32;

}  // namespace

bool CheckHandleName(std::string_view text, TextUse use) {
    return IsAllowedText(platform::Utf8ToUtf16(CutToBytes(text, kCheckedBytes)), use);
}

bool IsAllowedText(std::u16string_view text, TextUse use) {
    switch (use) {
        case TextUse::HandleName: return text.find_first_of(u"\u3000 ,'\"") == text.npos;
        case TextUse::RoomTitle: return text.find_first_not_of(u"\u3000 ") != text.npos;
    }
    return true;
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes) {
    return platform::Cp932ToUtf8(platform::Cp932Prefix(platform::Utf8ToCp932(text), maxBytes));
}

std::string NoticeLines(std::string_view notice) {
    std::vector<std::string> lines = Split(notice, '$');
    std::erase(lines, "\n");
    return Join(lines, "\r\n");
}

}  // namespace lobby
