#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/buffer.h"
#include "renderer/parts/mesh_source.h"

/// A source as the device draws it. Texture coordinates are held twice: in the interleaved buffer for the fixed
/// vertex stage, and in streams of their own for the vertex programs.
struct AgMeshPart {
    /// `frameFlags`: the processor has written world-space vertices, or morphed ones, in this frame.
    static constexpr std::uint32_t kSkinnedThisFrame = 1;
    static constexpr std::uint32_t kMorphedThisFrame = 2;
    static constexpr int kUnknownSet = -1;

    const AgMeshSource* source = nullptr;

    gfx::BufferPtr vertexBuffer;
    std::array<gfx::BufferPtr, vertex_format::kMaxTexSets> texCoordStream;  ///< Two floats a vertex.
    gfx::BufferPtr tangentStream;                                           ///< Nine floats a vertex.
    gfx::BufferPtr indexBuffer;
    int vertexCount = 0;
    int indexCount = 0;

    AgVertexFormat format = 0;  ///< Of `vertexBuffer`.
    std::uint32_t blendMode = 0;
    std::uint32_t stride = 0;
    /// For each texture set of `vertexBuffer`, the source's set that it holds.
    std::array<int, vertex_format::kMaxTexSets> texSetMap{};
    std::uint32_t frameFlags = 0;

    /// The vertex programs move it with the bone palette.
    bool PaletteSkinned() const { return vertex_format::PositionType(format) == vertex_format::kPositionPalette; }
    /// The fixed vertex stage blends it between world matrices.
    bool FixedBlended() const { return vertex_format::BlendValueCount(format) > 0; }
    bool SkinnedThisFrame() const { return (frameFlags & kSkinnedThisFrame) != 0; }
};

using AgMeshPartList = std::vector<AgMeshPart>;

/// The parts of one mesh, in the shape of its source table, which must outlive it.
struct AgMeshPartTable {
    AgMeshPartList parts;
    std::vector<AgMeshPartList> groupsA;
    std::vector<AgMeshPartList> groupsB;

    /// The plain parts, then those of the first-kind and the second-kind groups.
    template <typename Visit>
    void ForEachPart(Visit visit) {
        for (AgMeshPart& part : parts) visit(part);
        for (std::vector<AgMeshPartList>* groups : {&groupsA, &groupsB}) {
            for (AgMeshPartList& group : *groups) {
                for (AgMeshPart& part : group) visit(part);
            }
        }
    }
};

/// One part for each source, with no buffers yet.
AgMeshPartList agCreatePartArray(const AgMeshSourceList& sources);
AgMeshPartTable agCreatePartTable(const AgMeshSourceTable& sources);

/// True when some part has blend weights but no palette indices, which only the processor can skin.
bool agHasUnindexedWeights(AgMeshPartTable& table);

/// Makes the buffers that the part lacks. Skinned vertices get the palette layout when their bones fit the vertex
/// constants, and are otherwise left to the processor. False without a device.
bool agCreatePartBuffers(AgMeshPart& part);
/// Stops at the first part that fails.
bool agCreatePartTableBuffers(AgMeshPartTable& table);

void agReleasePartBuffers(AgMeshPart& part);
void agReleasePartTableBuffers(AgMeshPartTable& table);

/// Copies set `sourceSet` of the part's source into set `set` of its interleaved buffer.
/// Nothing is copied when either lacks its set.
void agCopyTexCoordSet(AgMeshPart& part, int set, int sourceSet);
