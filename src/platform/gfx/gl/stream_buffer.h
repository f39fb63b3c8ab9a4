#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <span>

namespace gfx::gl {

/// A buffer for data that serves a draw or two. It is filled from front to back and then traded for fresh
/// storage, so that writing never waits for the graphics card.
class StreamBuffer {
public:
    /// `target` is what the data is for, which drivers take as a hint. Leaves the buffer bound there.
    explicit StreamBuffer(GLenum target);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Returns where the bytes went: a multiple of `alignment`. What was appended before may be gone for later draws.
    std::size_t Append(std::span<const std::byte> bytes, std::size_t alignment);

    GLuint Name() const { return name_; }

private:
    GLuint name_ = 0;
    std::size_t capacity_ = 1 << 20, used_ = 0;
};

}  // namespace gfx::gl
