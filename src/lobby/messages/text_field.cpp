#include "lobby/messages/text_field.h"

#include <cstring>
#include <stdexcept>

#include "core/util/format.h"
#include "platform/text/encoding.h"

namespace lobby {

void CheckSize(const char* direction, const char* record, const char* field, std::size_t size, std::size_t max) {
    if (size <= max) return;
    throw std::runtime_error(Format("[_%s_%s] %s_size[%zu] is over than %zu.\n", direction, record, field, size, max));
}

std::size_t Store(std::span<char> field, Padded source) {
    Store(field, Unpadded{source.text});
    return field.size();
}

std::size_t Store(std::span<char> field, PaddedWide source) {
    const std::string narrow = platform::Utf8ToCp932(source.text);
    const std::u16string wide = platform::Cp932ToUtf16(platform::Cp932Prefix(narrow, source.sourceBytes));
    std::memcpy(field.data(), wide.data(), std::min(field.size(), wide.size() * sizeof(char16_t)));
    return field.size();
}

std::size_t Store(std::span<char> field, Unpadded source) {
    const std::string narrow = platform::Utf8ToCp932(source.text);
    return platform::Cp932Prefix(narrow, field.size()).copy(field.data(), field.size());
}

std::string Load(std::span<const char> field) {
    return platform::Cp932ToUtf8({field.begin(), std::ranges::find(field, '\0')});
}

}  // namespace lobby
