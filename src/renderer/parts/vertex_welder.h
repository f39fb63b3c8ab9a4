#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "renderer/parts/mesh_source.h"

/// Fills a source corner by corner. Corners with the same bytes and the same position index share one vertex.
class AgVertexWelder {
public:
    /// `source` has its format, stride and material, and no vertices yet.
    explicit AgVertexWelder(AgMeshSource source) : source_(std::move(source)) {}

    /// False when 16-bit indices could not name three more vertices.
    bool HasRoomForFace() const;

    /// Appends the index of the vertex, and the vertex itself when it is new.
    void agWeldVertex(std::span<const std::uint8_t> vertex, std::uint16_t positionIndex);

    /// Hands the source out, and starts again with an empty one of the same kind.
    AgMeshSource agEndWeld();

private:
    static constexpr int kNone = -1;

    AgMeshSource source_;
    // Only vertices at the same position can be equal, so each position chains its own.
    std::vector<int> newestAtPosition_;
    std::vector<int> olderAtSamePosition_;
};

/// A welder for an empty source of the given kind, with room for `faceCount` faces.
AgVertexWelder agBeginWeld(std::size_t faceCount, AgVertexFormat format, std::uint32_t blendMode, int materialIndex);
