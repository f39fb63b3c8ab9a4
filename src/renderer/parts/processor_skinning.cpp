#include "renderer/parts/processor_skinning.h"

#include <algorithm>

#include "platform/gfx/device.h"
#include "renderer/core/renderer_state.h"
#include "renderer/parts/vertex_blend.h"
#include "renderer/shaders/shader_objects.h"

using namespace vertex_format;

namespace {

/// Transforming by the weighted sum of the matrices equals the weighted sum of the transformed vectors.
Mat4 BlendedMatrix(const AgMeshSource& source, int vertex, std::span<const Mat4> matrices) {
    const AgVertexBlend blend = agReadVertexBlend(source.Vertex(vertex), source.format);
    Mat4 sum{};
    for (int k = 0; k < AgVertexBlend::kSlots; ++k) {
        if (!(blend.weights[k] > 0)) continue;
        const Mat4& matrix = blend.matrices[k] < matrices.size() ? matrices[blend.matrices[k]] : matrices.front();
        for (std::size_t row = 0; row < std::size(sum.rows); ++row) sum[row] += matrix[row] * blend.weights[k];
    }
    return sum;
}

/// Fills `out` with the source's vertices in mesh space.
void MorphVertices(std::vector<AgSkinnedVertex>& out, const AgMeshSource& source, std::span<const AgMorph> morphs) {
    const std::optional<std::uint32_t> normalOffset = ElementOffset(source.format, kNormal);
    out.assign(source.VertexCount(), {});
    for (int i = 0; i < source.VertexCount(); ++i) {
        AgSkinnedVertex& vertex = out[i];
        vertex.position = Load<Vec3>(source.Vertex(i));
        if (normalOffset) vertex.normal = Load<Vec3>(source.Vertex(i) + *normalOffset);

        for (const auto& [target, weight] : morphs) {
            const std::uint16_t entry = target->vertexMap[source.positionIndices[i]];
            if (entry == AgMorphTarget::kUnmoved) continue;
            vertex.position += (target->positions[entry] - vertex.position) * weight;
            vertex.normal += (target->normals[entry] - vertex.normal) * weight;
        }
    }
}

/// Kept from part to part so that drawing does not allocate.
std::vector<AgSkinnedVertex>& Scratch() {
    static std::vector<AgSkinnedVertex> scratch;
    return scratch;
}

void CopyTangentFrames(gfx::Buffer& stream, std::span<const AgSkinnedVertex> vertices) {
    const gfx::WriteLock lock = stream.Lock();
    std::ranges::transform(vertices, lock.As<std::array<Vec3, 3>>().begin(), &AgSkinnedVertex::tangentFrame);
}

void SkinPart(AgMeshPart& part, std::span<const AgMorph> morphs, std::span<const Mat4> matrices, bool tangentsWanted) {
    agSkinVertices(Scratch(), *part.source, matrices, morphs, tangentsWanted);
    agCopySkinnedToPart(part, Scratch());
    if (!tangentsWanted) return;
    std::fill_n(part.texSetMap.begin() + 1, AgFace::kTangentSets, AgMeshPart::kUnknownSet);
    if (part.tangentStream) CopyTangentFrames(*part.tangentStream, Scratch());
}

void SetVertexBlending(const AgMeshPart& part) {
    constexpr std::uint32_t kMostWeights = 3;
    gfx::RenderState& state = agDevice()->State();
    const bool hasWeights = part.FixedBlended() && part.blendMode >= 1 && part.blendMode <= kMostWeights;
    state.vertexBlend = hasWeights ? static_cast<gfx::VertexBlend>(part.blendMode) : gfx::VertexBlend::Disable;

    if (part.FixedBlended() && (part.format & kPackedIndices)) {
        agSetSoftwareVertexProcessing(true);
        state.indexedVertexBlend = true;
        if (!hasWeights) state.vertexBlend = gfx::VertexBlend::NoWeights;
    }
}

}  // namespace

void agPreparePartVertices(AgMeshPart& part, std::span<const AgMorph> morphs, std::span<const Mat4> matrices,
                           bool tangentsWanted) {
    if (part.SkinnedThisFrame()) return;

    const bool madeRigid = PositionType(part.source->format) != kPosition && PositionType(part.format) == kPosition;
    if (madeRigid) {
        SkinPart(part, morphs, matrices, tangentsWanted);
        part.frameFlags |= AgMeshPart::kSkinnedThisFrame;
        return;
    }
    if (!morphs.empty() && !(part.frameFlags & AgMeshPart::kMorphedThisFrame)) {
        agMorphPartVertices(part, morphs);
        part.frameFlags |= AgMeshPart::kMorphedThisFrame;
    }
    SetVertexBlending(part);
}

void agSkinVertices(std::vector<AgSkinnedVertex>& out, const AgMeshSource& source, std::span<const Mat4> matrices,
                    std::span<const AgMorph> morphs, bool tangentsWanted) {
    const std::optional<std::uint32_t> frameOffset = ElementOffset(source.format, kTangentFrame);
    MorphVertices(out, source, morphs);
    for (int i = 0; i < source.VertexCount(); ++i) {
        const Mat4 matrix = BlendedMatrix(source, i, matrices);
        AgSkinnedVertex& vertex = out[i];
        vertex.position = TransformPoint(vertex.position, matrix);
        vertex.normal = TransformDirection(vertex.normal, matrix);
        if (!tangentsWanted || !frameOffset) continue;

        vertex.tangentFrame = Load<std::array<Vec3, 3>>(source.Vertex(i) + *frameOffset);
        for (Vec3& axis : vertex.tangentFrame) axis = TransformDirection(axis, matrix);
    }
}

void agCopySkinnedToPart(AgMeshPart& part, std::span<const AgSkinnedVertex> vertices) {
    const std::optional<std::uint32_t> normalOffset = ElementOffset(part.format, kNormal);
    const gfx::WriteLock lock = part.vertexBuffer->Lock();
    std::uint8_t* out = lock.As<std::uint8_t>().data();
    for (const AgSkinnedVertex& vertex : vertices) {
        Store(out, vertex.position);
        if (normalOffset) Store(out + *normalOffset, vertex.normal);
        out += part.stride;
    }
}

void agMorphPartVertices(AgMeshPart& part, std::span<const AgMorph> morphs) {
    MorphVertices(Scratch(), *part.source, morphs);
    agCopySkinnedToPart(part, Scratch());
}

void agTransformPositions(std::vector<Vec3>& out, const AgMeshSource& source, std::span<const Mat4> matrices) {
    out.resize(source.VertexCount());
    for (int i = 0; i < source.VertexCount(); ++i) {
        out[i] = TransformPoint(Load<Vec3>(source.Vertex(i)), BlendedMatrix(source, i, matrices));
    }
}
