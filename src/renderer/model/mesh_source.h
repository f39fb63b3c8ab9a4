#pragma once

#include <cstdint>
#include <vector>

/// The triangles of one mesh that share a material, as interleaved vertices in system memory.
struct AgMeshSource {
    std::vector<std::uint8_t> vertices;  ///< `VertexCount() * stride` bytes.
    std::vector<std::uint16_t> indices;  ///< A triangle list.
    /// For each vertex, the position of the mesh that it was made from. Morph targets are addressed by it.
    std::vector<std::uint16_t> positionIndices;
    std::uint32_t format = 0;     ///< The vertex format word.
    std::uint32_t blendMode = 0;  ///< Blend weights stored in each vertex: 0, 1 or 3.
    std::uint32_t stride = 0;     ///< Bytes.
    std::int32_t material = 0;

    std::size_t VertexCount() const { return positionIndices.size(); }
};

using AgMeshSources = std::vector<AgMeshSource>;

/// All sources of one mesh. Tables that were built from faces have plain sources only.
struct AgMeshSourceTable {
    AgMeshSources sources;
    std::vector<AgMeshSources> groupsA;  ///< Entry k is drawn with the bones of `AgMeshRecord::bones[k]`.
    std::vector<AgMeshSources> groupsB;  ///< Entry k is drawn with the bones of `AgMeshRecord::blendGroups[k]`.
    std::uint32_t withNormals = 1;       ///< Masked with the shader level to decide whether the mesh is lit.
    bool hardwareUsage = false;
};
