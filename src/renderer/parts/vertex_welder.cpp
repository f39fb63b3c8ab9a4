#include "renderer/parts/vertex_welder.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kCornersPerFace = 3;
constexpr int kMostVertices = 0x10000;

AgMeshSource EmptySource(AgVertexFormat format, std::uint32_t blendMode, int materialIndex) {
    AgMeshSource source;
    source.format = format;
    source.blendMode = blendMode;
    source.stride = agVertexSize(format);
    source.materialIndex = materialIndex;
    return source;
}

}  // namespace

bool AgVertexWelder::HasRoomForFace() const {
    return source_.VertexCount() + kCornersPerFace <= kMostVertices;
}

void AgVertexWelder::agWeldVertex(std::span<const std::uint8_t> vertex, std::uint16_t positionIndex) {
    if (positionIndex >= newestAtPosition_.size()) newestAtPosition_.resize(positionIndex + 1, kNone);

    int index = newestAtPosition_[positionIndex];
    while (index != kNone && !std::equal(vertex.begin(), vertex.end(), source_.Vertex(index))) {
        index = olderAtSamePosition_[index];
    }
    if (index == kNone) {
        index = source_.VertexCount();
        olderAtSamePosition_.push_back(std::exchange(newestAtPosition_[positionIndex], index));
        source_.vertices.insert(source_.vertices.end(), vertex.begin(), vertex.end());
        source_.positionIndices.push_back(positionIndex);
    }
    source_.indices.push_back(static_cast<std::uint16_t>(index));
}

AgMeshSource AgVertexWelder::agEndWeld() {
    newestAtPosition_.clear();
    olderAtSamePosition_.clear();
    source_.vertices.shrink_to_fit();
    source_.positionIndices.shrink_to_fit();
    return std::exchange(source_, EmptySource(source_.format, source_.blendMode, source_.materialIndex));
}

AgVertexWelder agBeginWeld(std::size_t faceCount, AgVertexFormat format, std::uint32_t blendMode, int materialIndex) {
    AgMeshSource source = EmptySource(format, blendMode, materialIndex);
    source.indices.reserve(kCornersPerFace * faceCount);
    return AgVertexWelder(std::move(source));
}
