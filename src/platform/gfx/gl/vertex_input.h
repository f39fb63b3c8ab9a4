#pragma once

#include "platform/gfx/gl/resource_cache.h"
#include "platform/gfx/gl/stream_buffer.h"

namespace gfx::gl {

/// One draw, from the bound buffers or from memory.
struct DrawCall {
    Primitive primitive = Primitive::TriangleList;
    int count = 0;                  ///< Of vertices, or of indices.
    int firstVertex = 0;            ///< With indices, what is added to each.
    std::optional<int> firstIndex;  ///< Set to draw from the bound index buffer.

    std::span<const std::byte> vertices;  ///< When given, they stand in for stream 0.
    int stride = 0;
    std::span<const std::uint16_t> indices;
};

/// Points OpenGL's attributes at a draw's vertices, after checking that it stays inside them, and issues it.
class VertexInput {
public:
    explicit VertexInput(ResourceCache& resources) : resources_(resources) {}

    /// `attributes` has a bit for each `Attribute` that the program reads. False when nothing could be drawn.
    bool Draw(const DrawCall& call, const Bindings& bindings, unsigned attributes);

private:
    /// Core OpenGL draws only through a vertex array object; this one stays bound.
    struct VertexArray {
        VertexArray();
        ~VertexArray();
        VertexArray(const VertexArray&) = delete;
        VertexArray& operator=(const VertexArray&) = delete;
        GLuint name = 0;
    };

    /// A stream as OpenGL sees it; no size for an unbound one.
    struct Source {
        GLuint buffer = 0;
        std::uint64_t serial = 0;
        std::int64_t offset = 0, size = 0;
        int stride = 0;
    };

    /// What an attribute is read from; of type `None` while it is switched off.
    struct Pointer {
        std::uint64_t serial = 0;
        std::int64_t offset = 0;
        int stride = 0;
        ElementType type = ElementType::None;
        bool operator==(const Pointer&) const = default;
    };

    /// The indices of a draw, once they are bound.
    struct Indices {
        std::size_t byteOffset = 0;
        int largest = 0;
    };

    std::array<Source, kStreamCount> FindSources(const Bindings& bindings, unsigned attributes, bool skipFirst);
    std::optional<Indices> BindIndices(const DrawCall& call, Buffer* bound);
    void BindIndexBuffer(GLuint name, std::uint64_t serial);
    bool SetPointers(const VertexLayout& layout, const std::array<Source, kStreamCount>& sources, unsigned attributes,
                     std::int64_t lastVertex);
    void SetPointer(GLuint location, GLuint buffer, const Pointer& pointer);

    ResourceCache& resources_;
    VertexArray array_;
    StreamBuffer vertexStream_{GL_ARRAY_BUFFER}, indexStream_{GL_ELEMENT_ARRAY_BUFFER};
    std::array<Pointer, kAttributeCount> pointers_{};
    std::uint64_t indexSerial_ = 0;
};

}  // namespace gfx::gl
