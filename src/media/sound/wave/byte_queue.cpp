#include "media/sound/wave/byte_queue.h"

#include <algorithm>
#include <new>

bool UvByteQueue::Create(std::size_t capacity) {
    Destroy();
    try {
        data_.resize(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::size_t UvByteQueue::Write(ByteSpan bytes) {
    if (data_.empty()) return 0;
    const std::size_t count = std::min(bytes.size(), data_.size() - 1 - Size());
    const std::size_t head = std::min(count, data_.size() - writeAt_);
    std::copy_n(bytes.data(), head, data_.data() + writeAt_);
    std::copy_n(bytes.data() + head, count - head, data_.data());
    writeAt_ = (writeAt_ + count) % data_.size();
    return count;
}

std::size_t UvByteQueue::Read(std::span<std::uint8_t> out) {
    const std::size_t count = std::min(out.size(), Size());
    if (count == 0) return 0;
    const std::size_t head = std::min(count, data_.size() - readAt_);
    std::copy_n(data_.data() + readAt_, head, out.data());
    std::copy_n(data_.data(), count - head, out.data() + head);
    readAt_ = (readAt_ + count) % data_.size();
    if (Size() == 0) Clear();
    return count;
}
