#include "content/formats/model/mesh_builder.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <stdexcept>

#include "core/util/det_math.h"
#include "core/util/geometry.h"

namespace content {
namespace {

using Nodes = std::set<std::int32_t>;

std::array<float, 4> KeyOf(const Vec4& value) {
    return {value.x, value.y, value.z, value.w};
}

std::array<float, 4> KeyOf(const Vec3& value) {
    return KeyOf(Vec4::From(value, 0));
}

/// The index of `value` in `values`, to which it is added unless `indices` knows its key.
template <typename Key, typename Value>
std::uint16_t Pooled(std::map<Key, std::uint16_t>& indices, const Key& key, std::vector<Value>& values,
                     const Value& value) {
    const auto [entry, isNew] = indices.try_emplace(key, static_cast<std::uint16_t>(values.size()));
    if (isNew) values.push_back(value);
    if (values.size() > std::numeric_limits<std::uint16_t>::max()) throw std::length_error("the mesh is too large");
    return entry->second;
}

/// The nodes that pull hardest at the corners of a face, as many as one group can hold.
Nodes StrongestNodes(const AgFace& face, const std::vector<std::vector<Influence>>& influences) {
    std::map<std::int32_t, float> pull;
    for (const std::uint16_t position : face.positions) {
        for (const Influence& influence : influences[position]) pull[influence.node] += influence.weight;
    }
    while (pull.size() > AgBlendGroup::kMaxBones) {
        pull.erase(std::ranges::min_element(pull, {}, [](const auto& entry) { return entry.second; }));
    }
    Nodes nodes;
    for (const auto& [node, weight] : pull) nodes.insert(node);
    return nodes;
}

/// The first group that has room for `nodes` takes them; every group costs a weight for each position.
std::size_t JoinGroup(std::vector<Nodes>& groups, const Nodes& nodes) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Nodes joined = groups[i];
        joined.insert(nodes.begin(), nodes.end());
        if (joined.size() > AgBlendGroup::kMaxBones) continue;
        groups[i] = std::move(joined);
        return i;
    }
    groups.push_back(nodes);
    return groups.size() - 1;
}

/// The weights of one position for the nodes of a group, scaled to sum to 1.
std::array<float, AgBlendGroup::kMaxBones> WeightsFor(const Nodes& nodes, const std::vector<Influence>& influences) {
    std::array<float, AgBlendGroup::kMaxBones> weights{};
    for (const Influence& influence : influences) {
        const auto node = nodes.find(influence.node);
        if (node != nodes.end()) weights[std::distance(nodes.begin(), node)] += influence.weight;
    }
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (sum <= 0) return {1};
    for (float& weight : weights) weight /= sum;
    return weights;
}

AgBounds BoundsOf(const AgMeshRecord& mesh, float margin) {
    if (mesh.positions.empty()) return {};
    AgBounds bounds{mesh.positions.front(), mesh.positions.front()};
    const auto enclose = [&](const Vec3& point) {
        for (int axis = 0; axis < 3; ++axis) {
            bounds.min[axis] = std::min(bounds.min[axis], point[axis] - margin);
            bounds.max[axis] = std::max(bounds.max[axis], point[axis] + margin);
        }
    };
    std::ranges::for_each(mesh.positions, enclose);
    for (const AgMorphTarget& target : mesh.morphTargets) std::ranges::for_each(target.positions, enclose);
    return bounds;
}

/// For each position, the mean of the normals of the faces around it, larger faces counting more.
std::vector<Vec3> SmoothNormals(const std::vector<Vec3>& positions, const std::vector<AgFace>& faces) {
    std::vector<Vec3> normals(positions.size());
    for (const AgFace& face : faces) {
        const auto [a, b, c] = face.positions;
        const Vec3 normal = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const std::uint16_t corner : face.positions) normals[corner] += normal;
    }
    for (Vec3& normal : normals) normal = Normalized(normal);
    return normals;
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name, std::int32_t node) : mesh_{.name = std::move(name), .node = node} {}

std::uint16_t MeshBuilder::PositionIndex(const MeshVertex& vertex) {
    const std::uint16_t index =
        Pooled(positionIndices_, {KeyOf(vertex.position), vertex.bones}, mesh_.positions, vertex.position);
    if (index == influences_.size()) influences_.push_back(vertex.bones);
    return index;
}

MeshBuilder& MeshBuilder::AddTriangle(int material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    if (a.position == b.position || b.position == c.position || c.position == a.position) return *this;
    const Vec3 faceNormal = Normalized(Cross(b.position - a.position, c.position - a.position));
    const bool coloured = a.colour.has_value();

    AgFace face{.setCount = static_cast<std::uint16_t>(coloured ? 2 : 1),
                .flags = coloured ? AgFace::kHasColours : std::uint16_t{},
                .material = static_cast<std::uint16_t>(material)};
    const std::array corners{&a, &b, &c};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const MeshVertex& vertex = *corners[i];
        const Vec3 normal = vertex.normal == Vec3{} ? faceNormal : vertex.normal;
        const Vec3 coordinates{vertex.u, vertex.v, 0};
        face.positions[i] = PositionIndex(vertex);
        face.normals[i] = Pooled(normalIndices_, KeyOf(normal), mesh_.normals, normal);
        face.sets[0][i] = Pooled(vectorIndices_, KeyOf(coordinates), mesh_.vectors, coordinates);
        if (coloured)
            face.sets[1][i] = Pooled(colourIndices_, KeyOf(vertex.colour.value()), mesh_.colours, *vertex.colour);
    }
    mesh_.faces.push_back(face);
    return *this;
}

MeshBuilder& MeshBuilder::AddQuad(int material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                                  const MeshVertex& d) {
    return AddTriangle(material, a, b, c).AddTriangle(material, a, c, d);
}

MeshBuilder& MeshBuilder::AddSurface(int material, int columns, int rows,
                                     const std::function<MeshVertex(float, float)>& vertexAt) {
    const auto at = [&](int column, int row) {
        return vertexAt(static_cast<float>(column) / static_cast<float>(columns),
                        static_cast<float>(row) / static_cast<float>(rows));
    };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) AddQuad(material, at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1));
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddBox(int material, const Vec3& centre, const Vec3& halfSize,
                                 const std::vector<Influence>& bones) {
    constexpr Vec3 kSides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& normal : kSides) {
        const Vec3 down = normal.y == 0 ? Vec3{0, -1, 0} : Vec3{0, 0, -normal.y};
        const Vec3 right = Cross(down, normal);
        AddSurface(material, 1, 1, [&](float s, float t) {
            const Vec3 corner = normal + right * (2 * s - 1) + down * (2 * t - 1);
            return MeshVertex{centre + Times(corner, halfSize), normal, s, t, std::nullopt, bones};
        });
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddEllipsoid(int material, const Vec3& centre, const Vec3& radii, int slices,
                                       const std::vector<Influence>& bones) {
    return AddSurface(material, slices, std::max(slices / 2, 2), [&](float s, float t) {
        // The seam and the poles must close exactly.
        const float around = s < 1 ? 2 * kPi * s : 0;
        const float ring = t < 1 ? det::Sin(kPi * t) : 0;
        const Vec3 unit{ring * det::Cos(around), det::Cos(kPi * t), ring * det::Sin(around)};
        const Vec3 normal = Normalized({unit.x / radii.x, unit.y / radii.y, unit.z / radii.z});
        return MeshVertex{centre + Times(unit, radii), normal, s, t, std::nullopt, bones};
    });
}

MeshBuilder& MeshBuilder::AddMorph(AgCurveValue weight, std::function<Vec3(const Vec3&)> moved) {
    morphs_.push_back({weight, std::move(moved)});
    return *this;
}

MeshBuilder& MeshBuilder::ExposeToParticles(std::optional<AgCollisionCoefficients> collision) {
    exposedToParticles_ = true;
    mesh_.collision = collision;
    return *this;
}

MeshBuilder& MeshBuilder::SetBoundsMargin(float margin) {
    boundsMargin_ = margin;
    return *this;
}

AgMeshRecord MeshBuilder::Build(const std::function<Mat4(std::int32_t)>& restWorld) const {
    AgMeshRecord mesh = mesh_;
    if (!std::ranges::all_of(influences_, &std::vector<Influence>::empty)) BuildSkin(mesh, restWorld);
    BuildMorphs(mesh);
    if (exposedToParticles_) {
        AgVertexList& list = mesh.vertexLists.emplace_back(AgVertexList{.vertices = mesh.positions});
        for (const AgFace& face : mesh.faces) list.triangles.push_back(face.positions);
    }
    mesh.bounds = BoundsOf(mesh, boundsMargin_);
    return mesh;
}

/// The groups of the first kind only define the bones; those of the second kind hold the faces.
void MeshBuilder::BuildSkin(AgMeshRecord& mesh, const std::function<Mat4(std::int32_t)>& restWorld) const {
    const auto boneOf = [&](std::int32_t node) {
        const auto index = std::ranges::find(mesh.bones, node, &AgBoneGroup::node) - mesh.bones.begin();
        if (index == std::ssize(mesh.bones))
            mesh.bones.push_back({{}, node, restWorld(mesh.node) * Inverse(restWorld(node))});
        return static_cast<std::int32_t>(index);
    };

    // Beside a moved corner, one without bones follows the mesh's node as if that were its bone.
    std::vector<std::vector<Influence>> influences = influences_;
    for (std::vector<Influence>& list : influences) {
        if (list.empty() && mesh.node >= 0) list.push_back({mesh.node});
    }

    std::vector<Nodes> groups;
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        AgFace& face = mesh.faces[i];
        if (StrongestNodes(face, influences_).empty()) {
            mesh.unboundFaces.push_back(static_cast<std::uint16_t>(i));
            continue;
        }
        const std::size_t group = JoinGroup(groups, StrongestNodes(face, influences));
        mesh.blendGroups.resize(groups.size());
        mesh.blendGroups[group].faces.push_back(static_cast<std::uint16_t>(i));
        face.blend = AgFaceBlend::ThreeWeights;
    }

    for (std::size_t i = 0; i < groups.size(); ++i) {
        AgBlendGroup& group = mesh.blendGroups[i];
        for (const std::int32_t node : groups[i]) group.boneIndices[group.boneCount++] = boneOf(node);
        for (const std::vector<Influence>& list : influences) group.weights.push_back(WeightsFor(groups[i], list));
    }
}

void MeshBuilder::BuildMorphs(AgMeshRecord& mesh) const {
    for (const Morph& morph : morphs_) {
        mesh.morphChannels.push_back({{{morph.weight, static_cast<std::int32_t>(mesh.morphTargets.size())}}});
        AgMorphTarget& target = mesh.morphTargets.emplace_back();
        for (const Vec3& position : mesh.positions) {
            target.vertexMap.push_back(static_cast<std::uint16_t>(target.positions.size()));
            target.positions.push_back(morph.moved(position));
        }
        target.normals = SmoothNormals(target.positions, mesh.faces);
    }
}

}  // namespace content
