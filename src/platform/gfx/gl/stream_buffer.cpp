#include "platform/gfx/gl/stream_buffer.h"

#include <bit>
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
    // Behind the last byte, what was written before may still be read: unsynchronised writing is safe there.
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (offset + bytes.size() > capacity_) {
        offset = 0;
        if (bytes.size() > capacity_) {
            capacity_ = std::bit_ceil(bytes.size());
            glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        } else {
            // Starting again at the front: the driver trades the storage for fresh storage if it is still in use,
            // which costs less than allocating it anew.
            access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
        }
    }
    if (void* memory =
            glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), std::ssize(bytes), access)) {
        std::memcpy(memory, bytes.data(), bytes.size());
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    used_ = offset + bytes.size();
    return offset;
}

}  // namespace gfx::gl
