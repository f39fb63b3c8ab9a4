#include "lobby/util/text_buffer.h"

#include <string>

namespace lobby {
namespace {

constexpr std::size_t kGrowthStep = 64;

}  // namespace

void TextBuffer::reserve(std::size_t bytes) {
    if (bytes > data_.size()) data_.resize(bytes);
}

void TextBuffer::assign(std::string_view text) {
    if (text.empty()) {
        length_ = 0;
        return;
    }
    if (text.size() >= capacity()) reserve((text.size() / kGrowthStep + 1) * kGrowthStep);
    std::char_traits<char>::move(data_.data(), text.data(), text.size());
    length_ = text.size();
    data_[length_] = '\0';
}

void TextBuffer::replace(std::size_t position, std::size_t count, const TextBuffer& source, std::size_t sourcePosition,
                         std::size_t sourceCount) {
    if (source.data_.empty() || sourcePosition > source.length_) return;
    replace(position, count, source.view().substr(sourcePosition, sourceCount));
}

void TextBuffer::replace(std::size_t position, std::size_t count, std::string_view insertion) {
    // By way of a copy, since the insertion may be a piece of this text.
    if (position <= length_) assign(std::string(view()).replace(position, count, insertion));
}

}  // namespace lobby
