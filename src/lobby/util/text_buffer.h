#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lobby {

/// A zero-terminated text that grows in steps of 64 bytes.
class TextBuffer {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::string_view text) { assign(text); }

    void reserve(std::size_t bytes);
    void assign(std::string_view text);
    void assign(const TextBuffer& other) { replace(0, length_, other.view()); }

    /// Counts are clipped to what exists. A position beyond either text, or a source that never held anything,
    /// changes nothing.
    void replace(std::size_t position, std::size_t count, const TextBuffer& source, std::size_t sourcePosition,
                 std::size_t sourceCount);
    void erase(std::size_t position, std::size_t count) { replace(position, count, {}); }

    /// Never null.
    const char* text() const { return length_ != 0 ? data_.data() : ""; }
    std::string_view view() const { return {text(), length_}; }
    std::size_t length() const { return length_; }
    std::size_t capacity() const { return data_.size(); }

private:
    void replace(std::size_t position, std::size_t count, std::string_view insertion);

    std::vector<char> data_;
    std::size_t length_ = 0;
};

}  // namespace lobby
