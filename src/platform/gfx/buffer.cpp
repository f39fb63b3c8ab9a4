#include "platform/gfx/buffer.h"

#include <algorithm>

namespace gfx {

BufferPtr Buffer::Create(std::size_t size) {
    return size == 0 ? nullptr : BufferPtr(new Buffer(size));
}

BufferPtr Buffer::Create(std::span<const std::byte> contents) {
    BufferPtr buffer = Create(contents.size());
    if (buffer) std::ranges::copy(contents, buffer->bytes_.begin());
    return buffer;
}

WriteLock Buffer::Lock() {
    std::unique_lock guard(mutex_);
    changed_ = true;
    return {std::move(guard), bytes_};
}

ReadLock Buffer::Read() const {
    return {std::unique_lock(mutex_), bytes_};
}

}  // namespace gfx
