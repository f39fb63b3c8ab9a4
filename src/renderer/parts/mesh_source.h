#pragma once

#include <cstdint>
#include <vector>

#include "renderer/parts/vertex_format.h"

/// One drawable piece of a mesh in system memory: interleaved vertices and a triangle list, all of one material.
/// It is built from the mesh's faces or read ready-made from a prebuilt model file.
struct AgMeshSource {
    std::vector<std::uint8_t> vertices;  ///< `VertexCount()` vertices, `stride` bytes apart.
    std::vector<std::uint16_t> indices;
    /// For each vertex, the index of its position in the mesh; morph targets are addressed by it.
    std::vector<std::uint16_t> positionIndices;
    AgVertexFormat format = 0;
    std::uint32_t blendMode = 0;  ///< Weights per vertex under fixed-function vertex blending.
    std::uint32_t stride = 0;
    int materialIndex = 0;

    int VertexCount() const { return static_cast<int>(positionIndices.size()); }
    const std::uint8_t* Vertex(int i) const { return vertices.data() + static_cast<std::size_t>(i) * stride; }
};

using AgMeshSourceList = std::vector<AgMeshSource>;

/// All the sources of one mesh. Tables built from faces have plain sources only.
struct AgMeshSourceTable {
    AgMeshSourceList sources;               ///< Drawn with the mesh's whole bone palette.
    std::vector<AgMeshSourceList> groupsA;  ///< List k is drawn with the bones of first-kind bone group k.
    std::vector<AgMeshSourceList> groupsB;  ///< The same for the second-kind bone groups.
    std::uint32_t withNormals = 0;
    std::uint32_t hardwareUsage = 0;  ///< Stored in prebuilt files; every buffer serves either kind of processing.
};
