#pragma once

#include <span>
#include <vector>

#include "core/util/math.h"
#include "renderer/model/mesh_record.h"
#include "renderer/parts/mesh_part.h"

// Vertex work that the vertex programs cannot do: morphing, and skinning with more bones than their palette holds.

/// Moves a vertex `weight` of the way from where the earlier morphs left it to the target.
struct AgMorph {
    const AgMorphTarget* target = nullptr;
    float weight = 0;
};

/// A vertex in world space.
struct AgSkinnedVertex {
    Vec3 position;
    Vec3 normal;
    std::array<Vec3, 3> tangentFrame;
};

/// Brings the part's buffers up to date, at most once a frame, and sets the device's vertex blending for it.
/// `matrices` is the bone palette, or the one world matrix of a rigid mesh.
void agPreparePartVertices(AgMeshPart& part, std::span<const AgMorph> morphs, std::span<const Mat4> matrices,
                           bool tangentsWanted);

/// Morphs and then skins every vertex of a source. What the source lacks comes out as zero.
void agSkinVertices(std::vector<AgSkinnedVertex>& out, const AgMeshSource& source, std::span<const Mat4> matrices,
                    std::span<const AgMorph> morphs, bool tangentsWanted);

/// Writes positions and normals into the part's interleaved buffer.
void agCopySkinnedToPart(AgMeshPart& part, std::span<const AgSkinnedVertex> vertices);

/// Writes morphed positions and normals, still in the mesh's space, into the part's interleaved buffer.
void agMorphPartVertices(AgMeshPart& part, std::span<const AgMorph> morphs);

/// The world positions of a source's vertices, without morphing.
void agTransformPositions(std::vector<Vec3>& out, const AgMeshSource& source, std::span<const Mat4> matrices);
