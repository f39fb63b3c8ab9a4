#include "platform/gfx/gl/vertex_input.h"

#include <algorithm>
#include <limits>

namespace gfx::gl {
namespace {

/// Stands for a stream buffer where a resource's serial number would.
constexpr std::uint64_t kStreamSerial = ~std::uint64_t{0};

GLenum ToGl(Primitive primitive) {
    switch (primitive) {
        case Primitive::PointList: return GL_POINTS;
        case Primitive::LineList: return GL_LINES;
        case Primitive::LineStrip: return GL_LINE_STRIP;
        case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
        case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
        default: return GL_TRIANGLES;
    }
}

/// The largest of some indices, at least 0. A frame of text streams tens of thousands, so they are taken in blocks
/// that the compiler does with vector instructions, which compare 16-bit lanes as signed numbers: flipping the top
/// bit keeps the order.
std::uint16_t Largest(std::span<const std::uint16_t> indices) {
    constexpr std::size_t kLanes = 16;
    constexpr int kTopBit = 0x8000;
    std::array<std::int16_t, kLanes> lanes;
    lanes.fill(std::numeric_limits<std::int16_t>::min());
    std::size_t next = 0;
    for (; next + kLanes <= indices.size(); next += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            lanes[lane] = std::max(lanes[lane], static_cast<std::int16_t>(indices[next + lane] ^ kTopBit));
    }
    auto largest = static_cast<std::uint16_t>(std::ranges::max(lanes) ^ kTopBit);
    for (; next < indices.size(); ++next) largest = std::max(largest, indices[next]);
    return largest;
}

const void* AsPointer(std::int64_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset));
}

}  // namespace

VertexInput::VertexArray::VertexArray() {
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
}

VertexInput::VertexArray::~VertexArray() {
    glDeleteVertexArrays(1, &name);
}

bool VertexInput::Draw(const DrawCall& call, const Bindings& bindings, unsigned attributes) {
    if (call.firstVertex < 0) return false;
    const bool fromMemory = !call.vertices.empty();
    std::array<Source, kStreamCount> sources = FindSources(bindings, attributes, fromMemory);
    int firstVertex = call.firstVertex;
    if (fromMemory) {
        const auto start = static_cast<std::int64_t>(vertexStream_.Append(call.vertices, call.stride));
        sources[0] = {vertexStream_.Name(), kStreamSerial, start, start + std::ssize(call.vertices), call.stride};
        // Counting from the start of the buffer lets a run of such draws share their pointers.
        if (std::ranges::none_of(std::span(sources).subspan(1), std::identity(), &Source::size)) {
            sources[0].offset = 0;
            firstVertex = static_cast<int>(start / call.stride);
        }
    }

    if (!call.firstIndex && call.indices.empty()) {
        if (!SetPointers(bindings.layout, sources, attributes, std::int64_t{firstVertex} + call.count - 1))
            return false;
        glDrawArrays(ToGl(call.primitive), firstVertex, call.count);
        return true;
    }
    const std::optional<Indices> indices = BindIndices(call, bindings.indices.get());
    if (!indices || !SetPointers(bindings.layout, sources, attributes, std::int64_t{firstVertex} + indices->largest)) {
        return false;
    }
    glDrawRangeElementsBaseVertex(ToGl(call.primitive), 0, indices->largest, call.count, GL_UNSIGNED_SHORT,
                                  AsPointer(static_cast<std::int64_t>(indices->byteOffset)), firstVertex);
    return true;
}

std::array<VertexInput::Source, kStreamCount> VertexInput::FindSources(const Bindings& bindings, unsigned attributes,
                                                                       bool skipFirst) {
    unsigned usedStreams = 0;
    for (int i = 0; i < kAttributeCount; ++i) {
        const VertexElement& element = bindings.layout[static_cast<Attribute>(i)];
        if ((attributes >> i & 1) && element.type != ElementType::None)
            usedStreams |= 1u << element.stream % kStreamCount;
    }
    std::array<Source, kStreamCount> sources{};
    for (int i = skipFirst ? 1 : 0; i < kStreamCount; ++i) {
        const Stream& stream = bindings.streams[i];
        if (!(usedStreams >> i & 1) || !stream.buffer || stream.stride < 1 || stream.offset < 0) continue;
        const Object& object = resources_.Upload(*stream.buffer);
        sources[i] = {object.name, object.serial, stream.offset, static_cast<std::int64_t>(stream.buffer->Size()),
                      stream.stride};
    }
    return sources;
}

std::optional<VertexInput::Indices> VertexInput::BindIndices(const DrawCall& call, Buffer* bound) {
    if (!call.firstIndex) {
        BindIndexBuffer(indexStream_.Name(), kStreamSerial);
        return Indices{indexStream_.Append(std::as_bytes(call.indices), sizeof(std::uint16_t)), Largest(call.indices)};
    }
    if (!bound || *call.firstIndex < 0) return std::nullopt;
    const ReadLock lock = bound->Read();
    const std::span<const std::uint16_t> all = lock.As<std::uint16_t>();
    const std::size_t first = *call.firstIndex, count = call.count;
    if (first + count > all.size()) return std::nullopt;

    Object& object = resources_.Upload(*bound);
    BindIndexBuffer(object.name, object.serial);
    if (count < all.size()) return Indices{first * sizeof(std::uint16_t), Largest(all.subspan(first, count))};
    if (object.largestIndex < 0) object.largestIndex = Largest(all);
    return Indices{0, object.largestIndex};
}

void VertexInput::BindIndexBuffer(GLuint name, std::uint64_t serial) {
    if (indexSerial_ == serial) return;
    indexSerial_ = serial;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

bool VertexInput::SetPointers(const VertexLayout& layout, const std::array<Source, kStreamCount>& sources,
                              unsigned attributes, std::int64_t lastVertex) {
    for (int i = 0; i < kAttributeCount; ++i) {
        const VertexElement& element = layout[static_cast<Attribute>(i)];
        const Source& source = sources[element.stream % kStreamCount];
        const std::int64_t offset = source.offset + element.offset;
        const bool readable = (attributes >> i & 1) && element.type != ElementType::None &&
                              offset + lastVertex * source.stride + ElementSize(element.type) <= source.size;
        SetPointer(i, source.buffer,
                   readable ? Pointer{source.serial, offset, source.stride, element.type} : Pointer());
    }
    return pointers_[static_cast<int>(Attribute::Position)].type != ElementType::None;
}

void VertexInput::SetPointer(GLuint location, GLuint buffer, const Pointer& pointer) {
    Pointer& current = pointers_[location];
    if (current == pointer) return;
    if (current.type == ElementType::None) glEnableVertexAttribArray(location);
    current = pointer;
    if (pointer.type == ElementType::None) return glDisableVertexAttribArray(location);

    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const void* start = AsPointer(pointer.offset);
    if (pointer.type == ElementType::PackedColor) {
        glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, pointer.stride, start);
    } else if (pointer.type == ElementType::FourBytes) {
        glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_FALSE, pointer.stride, start);
    } else {
        const GLint floats = ElementSize(pointer.type) / static_cast<GLint>(sizeof(float));
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, pointer.stride, start);
    }
}

}  // namespace gfx::gl
