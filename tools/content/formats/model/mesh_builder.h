#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "renderer/model/mesh_record.h"

namespace content {

/// The share that one node has in moving a vertex.
struct Influence {
    std::int32_t node = kNoIndex;
    float weight = 1;

    auto operator<=>(const Influence&) const = default;
};

/// In the space of the mesh's node, at rest.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;                   ///< Zero takes the triangle's.
    float u = 0, v = 0;            ///< v is 0 at the top of the texture.
    std::optional<Vec4> colour;    ///< Either all vertices of a material have one, or none.
    std::vector<Influence> bones;  ///< The weights need not sum to 1. Without any, it stays with the mesh's node.
};

/// Collects triangles into a mesh record. Equal positions, normals and coordinates are stored once.
///
/// Seen from the front, corners run clockwise.
class MeshBuilder {
public:
    MeshBuilder(std::string name, std::int32_t node);

    /// A triangle with two corners in one place is dropped.
    MeshBuilder& AddTriangle(int material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    MeshBuilder& AddQuad(int material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                         const MeshVertex& d);

    /// A grid of quads over `vertexAt(s, t)`, both from 0 to 1. Seen from the front, s runs right and t down.
    MeshBuilder& AddSurface(int material, int columns, int rows,
                            const std::function<MeshVertex(float s, float t)>& vertexAt);

    /// Each side shows the whole texture. With `bones`, they move all of it.
    MeshBuilder& AddBox(int material, const Vec3& centre, const Vec3& halfSize,
                        const std::vector<Influence>& bones = {});
    MeshBuilder& AddEllipsoid(int material, const Vec3& centre, const Vec3& radii, int slices = 16,
                              const std::vector<Influence>& bones = {});

    /// Morphs the mesh towards `moved(position)` by `weight`. The mesh plays the first morph that it is given.
    MeshBuilder& AddMorph(AgCurveValue weight, std::function<Vec3(const Vec3&)> moved);

    /// Lets particles start from the mesh and bounce off it.
    MeshBuilder& ExposeToParticles(std::optional<AgCollisionCoefficients> collision = std::nullopt);

    /// Widens the bounding box beyond the rest shape and the morphs, so that it encloses every pose.
    MeshBuilder& SetBoundsMargin(float margin);

    /// `restWorld` gives a node's place in the model at rest, and the identity for `kNoIndex`.
    AgMeshRecord Build(const std::function<Mat4(std::int32_t node)>& restWorld) const;

private:
    struct Morph {
        AgCurveValue weight;
        std::function<Vec3(const Vec3&)> moved;
    };

    using Key = std::array<float, 4>;

    std::uint16_t PositionIndex(const MeshVertex& vertex);
    void BuildSkin(AgMeshRecord& mesh, const std::function<Mat4(std::int32_t)>& restWorld) const;
    void BuildMorphs(AgMeshRecord& mesh) const;

    AgMeshRecord mesh_;
    std::vector<std::vector<Influence>> influences_;  ///< For each position.
    std::map<std::pair<Key, std::vector<Influence>>, std::uint16_t> positionIndices_;
    std::map<Key, std::uint16_t> normalIndices_, vectorIndices_, colourIndices_;
    std::vector<Morph> morphs_;
    bool exposedToParticles_ = false;
    float boundsMargin_ = 0;
};

}  // namespace content
