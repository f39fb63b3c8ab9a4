#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/math.h"
#include "renderer/model/envelope.h"

/// One index for each corner of a triangle. Seen from the front, the corners run clockwise.
using AgCorners = std::array<std::uint16_t, 3>;

/// How many blend weights the vertices of a face store.
enum class AgFaceBlend : std::uint16_t { None = 0, OneWeight = 1, ThreeWeights = 2, NotDrawn = 0xFFFF };

/// A triangle. Its index sets are, in this order: texture coordinates, a colour set, three tangent-frame sets.
struct AgFace {
    static constexpr std::size_t kMaxSets = 8;
    static constexpr int kTangentSets = 3;
    static constexpr std::uint16_t kHasColours = 0x1000;
    static constexpr std::uint16_t kHasTangents = 0x2000;

    AgCorners positions{};
    AgCorners normals{};
    std::array<AgCorners, kMaxSets> sets{};  ///< Into the mesh's vectors; the colour set into its colours, if any.
    std::uint16_t setCount = 0;
    std::uint16_t flags = 0;
    std::uint16_t material = 0;
    AgFaceBlend blend = AgFaceBlend::None;

    bool HasColours() const { return (flags & kHasColours) != 0; }
    bool HasTangents() const { return (flags & kHasTangents) != 0; }
    bool Drawn() const { return blend != AgFaceBlend::NotDrawn; }
    int TexCoordSets() const { return setCount - (HasColours() ? 1 : 0) - (HasTangents() ? kTangentSets : 0); }
};

/// Faces that the same few bones move: a bone group of the second kind.
struct AgBlendGroup {
    static constexpr std::size_t kMaxBones = 4;

    std::array<std::int32_t, kMaxBones> boneIndices{};  ///< Into `AgMeshRecord::bones`.
    std::int32_t boneCount = 0;
    std::vector<std::array<float, kMaxBones>> weights;  ///< One entry for every position of the mesh.
    std::vector<std::uint16_t> faces;
};

/// A bone group of the first kind, which also defines a bone: group b is bone b, and palette entry b + 1.
struct AgBoneGroup : AgBlendGroup {
    std::int32_t node = kNoIndex;
    Mat4 bind = Mat4::Identity();  ///< From mesh space to bone space.
};

/// Another shape for some of a mesh's positions.
struct AgMorphTarget {
    static constexpr std::uint16_t kUnmoved = 0xFFFF;

    std::vector<std::uint16_t> vertexMap;  ///< For each position of the mesh, an index into the arrays below.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

struct AgMorphEntry {
    AgCurveValue weight;
    std::int32_t target = 0;
    std::int32_t targetCount = 1;  ///< Above 1, the weight steps through a sequence of targets.
};

/// Drives morph targets by a weight. Only the first entry is played; it always exists.
struct AgMorphChannel {
    std::vector<AgMorphEntry> entries;
};

/// Plain triangles for particles to start from and to collide with.
struct AgVertexList {
    std::vector<Vec3> vertices;
    std::vector<AgCorners> triangles;
};

/// How particles bounce off a mesh.
struct AgCollisionCoefficients {
    float restitution = 1;
    float friction = 0;
};

struct AgBounds {
    static constexpr int kCorners = 8;

    Vec3 min{};
    Vec3 max{};

    /// Bits 0, 1 and 2 of `index` choose the maximum for x, y and z.
    Vec3 Corner(int index) const {
        return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    }
};

/// Indexed geometry in the space of one node. In a prebuilt image it has no positions, vectors or faces.
struct AgMeshRecord {
    std::string name;
    std::int32_t node = kNoIndex;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec3> vectors;  ///< Texture coordinates and tangent frames.
    std::vector<Vec4> colours;  ///< Red, green, blue, alpha.
    std::vector<AgFace> faces;
    std::vector<std::uint16_t> unboundFaces;  ///< Faces of a skinned mesh that no bone moves.
    std::vector<AgMorphChannel> morphChannels;
    std::vector<AgMorphTarget> morphTargets;
    std::vector<AgBoneGroup> bones;
    std::vector<AgBlendGroup> blendGroups;
    std::vector<AgVertexList> vertexLists;
    std::optional<AgCollisionCoefficients> collision;
    AgBounds bounds;  ///< Encloses every pose.

    bool Skinned() const { return !bones.empty() || !blendGroups.empty(); }
};
