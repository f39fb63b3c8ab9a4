#include "platform/gfx/gl/stream_buffer.h"

#include <algorithm>
#include <cstring>

namespace gfx::gl {

StreamBuffer::StreamBuffer(GLenum target) {
    glGenBuffers(1, &name_);
    glBindBuffer(target, name_);
    glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &name_);
}

std::size_t StreamBuffer::Append(std::span<const std::byte> bytes, std::size_t alignment) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    std::size_t offset = (used_ + alignment - 1) / alignment * alignment;
    if (offset + bytes.size() > capacity_) {
        capacity_ = std::max(capacity_, bytes.size());
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (void* memory =
            glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), std::ssize(bytes), kAccess)) {
        std::memcpy(memory, bytes.data(), bytes.size());
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    used_ = offset + bytes.size();
    return offset;
}

}  // namespace gfx::gl
