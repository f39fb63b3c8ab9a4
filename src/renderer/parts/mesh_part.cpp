#include "renderer/parts/mesh_part.h"

#include <algorithm>

#include "renderer/core/renderer_state.h"
#include "renderer/parts/vertex_blend.h"
#include "renderer/shaders/shader_objects.h"

using namespace vertex_format;

namespace {

/// The device's texture sets all have two floats, so the size codes go too.
constexpr AgVertexFormat kDeviceBits = 0xFFFF & ~(kTangentFrame | kSourceOnly);

void ChooseSkinning(AgMeshPart& part) {
    const AgMeshSource& source = *part.source;
    if (!agSettings().vertexShaderPath || BlendValueCount(source.format) == 0) return;

    const int matrices = agCountBlendMatrices(source.vertices.data(), part.vertexCount, source.stride, source.format);
    const bool fitsPalette = (source.format & kPackedIndices) && matrices <= agMaxPaletteMatrices();
    part.format &= ~(kPositionMask | kPackedIndices);
    part.format |= fitsPalette ? kPositionPalette | kPackedIndices : kPosition;
    part.blendMode = 0;
}

void ChooseFormat(AgMeshPart& part) {
    const AgMeshSource& source = *part.source;
    part.vertexCount = source.VertexCount();
    part.indexCount = static_cast<int>(source.indices.size());
    part.format = source.format & kDeviceBits;
    part.blendMode = source.blendMode;
    ChooseSkinning(part);

    const int texSets =
        std::min({TexSetCount(part.format), static_cast<int>(agSettings().maxTextureLayers), kMaxTexSets});
    part.format = (part.format & ~kTexSetCountMask) | TexSets(texSets);
    part.stride = agVertexSize(part.format);
}

/// Copies `size` bytes of one element of every source vertex to `offset` in the vertices of `buffer`.
void CopyElement(gfx::Buffer& buffer, std::uint32_t offset, std::uint32_t stride, const AgMeshSource& source,
                 AgVertexFormat element, std::uint32_t size) {
    const std::optional<std::uint32_t> sourceOffset = ElementOffset(source.format, element);
    if (!sourceOffset) return;
    const gfx::WriteLock lock = buffer.Lock();
    for (int i = 0; i < source.VertexCount(); ++i) {
        std::memcpy(&lock.Bytes()[i * stride + offset], source.Vertex(i) + *sourceOffset, size);
    }
}

gfx::BufferPtr MakeStream(const AgMeshSource& source, AgVertexFormat element, std::uint32_t size) {
    gfx::BufferPtr stream = gfx::Buffer::Create(std::size_t{size} * source.VertexCount());
    CopyElement(*stream, 0, size, source, element, size);
    return stream;
}

void WritePositionBlocks(AgMeshPart& part) {
    const gfx::WriteLock lock = part.vertexBuffer->Lock();
    const std::span<std::uint8_t> vertices = lock.As<std::uint8_t>();
    for (int i = 0; i < part.vertexCount; ++i) {
        agWritePositionBlock(&vertices[i * part.stride], part.format, part.source->Vertex(i), part.source->format);
    }
}

void CreateVertexBuffers(AgMeshPart& part) {
    const AgMeshSource& source = *part.source;
    ChooseFormat(part);

    part.vertexBuffer = gfx::Buffer::Create(std::size_t{part.stride} * part.vertexCount);
    WritePositionBlocks(part);
    for (const FixedElement& element : kFixedElements) {
        if (const std::optional<std::uint32_t> offset = ElementOffset(part.format, element.bit)) {
            CopyElement(*part.vertexBuffer, *offset, part.stride, source, element.bit, element.size);
        }
    }

    part.texSetMap.fill(AgMeshPart::kUnknownSet);
    for (int set = 0; set < TexSetCount(part.format); ++set) {
        agCopyTexCoordSet(part, set, set);
        part.texSetMap[set] = set;
        part.texCoordStream[set] = MakeStream(source, TexSetElement(set), kTexCoordSize);
    }
    if (source.format & kTangentFrame) part.tangentStream = MakeStream(source, kTangentFrame, kTangentFrameSize);
}

std::vector<AgMeshPartList> CreatePartGroups(const std::vector<AgMeshSourceList>& groups) {
    std::vector<AgMeshPartList> partGroups;
    for (const AgMeshSourceList& sources : groups) partGroups.push_back(agCreatePartArray(sources));
    return partGroups;
}

}  // namespace

AgMeshPartList agCreatePartArray(const AgMeshSourceList& sources) {
    AgMeshPartList parts(sources.size());
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i].source = &sources[i];
    return parts;
}

AgMeshPartTable agCreatePartTable(const AgMeshSourceTable& sources) {
    return {agCreatePartArray(sources.sources), CreatePartGroups(sources.groupsA), CreatePartGroups(sources.groupsB)};
}

bool agHasUnindexedWeights(AgMeshPartTable& table) {
    bool found = false;
    table.ForEachPart([&found](const AgMeshPart& part) {
        found = found || (BlendValueCount(part.source->format) > 0 && !(part.source->format & kPackedIndices));
    });
    return found;
}

bool agCreatePartBuffers(AgMeshPart& part) {
    if (!agDevice()) return false;
    // A part with nothing to draw needs no buffers, and must not keep the rest of its table from getting theirs.
    if (part.source->indices.empty()) return true;

    if (!part.vertexBuffer) CreateVertexBuffers(part);
    if (!part.indexBuffer) part.indexBuffer = gfx::Buffer::Create(std::as_bytes(std::span(part.source->indices)));
    return true;
}

bool agCreatePartTableBuffers(AgMeshPartTable& table) {
    bool created = true;
    table.ForEachPart([&created](AgMeshPart& part) { created = created && agCreatePartBuffers(part); });
    return created;
}

void agReleasePartBuffers(AgMeshPart& part) {
    part.vertexBuffer = nullptr;
    part.texCoordStream.fill(nullptr);
    part.tangentStream = nullptr;
    part.indexBuffer = nullptr;
}

void agReleasePartTableBuffers(AgMeshPartTable& table) {
    table.ForEachPart(agReleasePartBuffers);
}

void agCopyTexCoordSet(AgMeshPart& part, int set, int sourceSet) {
    if (const std::optional<std::uint32_t> offset = ElementOffset(part.format, TexSetElement(set))) {
        CopyElement(*part.vertexBuffer, *offset, part.stride, *part.source, TexSetElement(sourceSet), kTexCoordSize);
    }
}
