#pragma once

#include <array>

#include "platform/gfx/gl/stream_buffer.h"

namespace gfx::gl {

/// An array that shaders read as a uniform block. It is sent only when a draw needs it after a change.
template <typename Element, std::size_t Count>
class UniformBlock {
public:
    explicit UniformBlock(GLuint binding) : binding_(binding) {
        glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment_);
    }

    std::span<const Element> Elements() const { return elements_; }

    std::span<Element> Edit() {
        changed_ = true;
        return elements_;
    }

    void Send() {
        if (!changed_) return;
        changed_ = false;
        const std::size_t offset = buffer_.Append(std::as_bytes(std::span(elements_)), alignment_);
        glBindBufferRange(GL_UNIFORM_BUFFER, binding_, buffer_.Name(), static_cast<GLintptr>(offset), sizeof elements_);
    }

private:
    StreamBuffer buffer_{GL_UNIFORM_BUFFER};
    GLuint binding_;
    GLint alignment_ = 256;
    std::array<Element, Count> elements_{};
    bool changed_ = true;
};

}  // namespace gfx::gl
