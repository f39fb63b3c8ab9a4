#pragma once

#include <vector>

#include "platform/gfx/resource.h"

namespace gfx {

class Buffer;
using BufferPtr = std::shared_ptr<Buffer>;

/// Vertices of any layout, or 16-bit indices.
class Buffer final : public Resource {
public:
    /// `size` zero bytes; null for size 0.
    static BufferPtr Create(std::size_t size);
    /// A copy of `contents`; null when they are empty.
    static BufferPtr Create(std::span<const std::byte> contents);

    std::size_t Size() const { return bytes_.size(); }

    WriteLock Lock();
    ReadLock Read() const;

private:
    explicit Buffer(std::size_t size) : bytes_(size) {}

    std::vector<std::byte> bytes_;
};

}  // namespace gfx
