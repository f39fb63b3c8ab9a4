#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/util/allocator.h"
#include "core/util/byte_reader.h"

/// A circular queue that holds one byte less than its capacity.
class UvByteQueue {
public:
    /// False, and no capacity, when there is no memory.
    bool Create(std::size_t capacity);
    void Destroy() { *this = {}; }
    void Clear() { readAt_ = writeAt_ = 0; }

    std::size_t Size() const { return writeAt_ >= readAt_ ? writeAt_ - readAt_ : data_.size() - readAt_ + writeAt_; }

    /// The bytes that found room.
    std::size_t Write(ByteSpan bytes);
    /// The bytes given.
    std::size_t Read(std::span<std::uint8_t> out);

private:
    common::HookBytes data_;
    std::size_t readAt_ = 0;
    std::size_t writeAt_ = 0;
};
