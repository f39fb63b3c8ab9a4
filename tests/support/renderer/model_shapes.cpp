#include "support/renderer/model_shapes.h"

#include <algorithm>
#include <numeric>

#include "core/util/geometry.h"

namespace test {
namespace {

void AddFace(AgMeshRecord& mesh, int a, int b, int c) {
    const AgCorners corners{static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                            static_cast<std::uint16_t>(c)};
    mesh.faces.push_back({.positions = corners, .normals = corners, .sets = {corners}, .setCount = 1});
}

/// A cube about the origin that holds the mesh however its bones turn.
AgBounds BoundsOfAnyPose(const AgMeshRecord& mesh) {
    const float reach = Length(std::ranges::max(mesh.positions, {}, LengthSquared));
    return {{-reach, -reach, -reach}, {reach, reach, reach}};
}

}  // namespace

AgModelImage GridModel(int columns, int rows, const std::function<SurfacePoint(float u, float v)>& pointAt) {
    AgModelImage model;
    model.materials.emplace_back();
    AgMeshRecord& mesh = model.meshes.emplace_back();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec3 at{static_cast<float>(column) / columns, static_cast<float>(row) / rows, 0};
            const SurfacePoint point = pointAt(at.x, at.y);
            mesh.positions.push_back(point.position);
            mesh.normals.push_back(point.normal);
            mesh.vectors.push_back(at);
            if (row == rows || column == columns) continue;

            const int topLeft = row * (columns + 1) + column;
            const int bottomLeft = topLeft + columns + 1;
            AddFace(mesh, topLeft, topLeft + 1, bottomLeft);
            AddFace(mesh, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
    }
    mesh.bounds = BoundsOfAnyPose(mesh);
    return model;
}

AgModelImage QuadModel(float halfEdge, int divisions) {
    AgModelImage model = GridModel(divisions, divisions, [halfEdge](float u, float v) {
        return SurfacePoint{halfEdge * Vec3{2 * u - 1, 1 - 2 * v, 0}, {0, 0, -1}};
    });
    model.meshes[0].bounds.min.z = model.meshes[0].bounds.max.z = 0;
    return model;
}

AgModelImage SphereModel(float radius, int columns, int rows) {
    return GridModel(columns, rows, [radius](float u, float v) {
        const float around = 2 * kPi * (u - 0.5f);
        const float down = kPi * v;
        const Vec3 normal{std::sin(down) * std::sin(around), std::cos(down), -std::sin(down) * std::cos(around)};
        return SurfacePoint{radius * normal, normal};
    });
}

AgModelImage WithBones(AgModelImage model, int boneCount) {
    model.nodes = {{.name = "lower"}, {.name = "upper", .parent = 0}};
    AgMeshRecord& mesh = model.meshes[0];
    mesh.bones.resize(boneCount);
    for (AgBoneGroup& bone : mesh.bones) bone.node = 0;
    mesh.bones.back().node = 1;

    AgBlendGroup& group = mesh.blendGroups.emplace_back();
    group.boneIndices = {boneCount - 2, boneCount - 1};
    group.boneCount = 2;
    for (const Vec3& position : mesh.positions) {
        const float upper = std::clamp(position.y + 0.5f, 0.0f, 1.0f);
        group.weights.push_back({1 - upper, upper});
    }
    group.faces.resize(mesh.faces.size());
    std::iota(group.faces.begin(), group.faces.end(), 0);
    for (AgFace& face : mesh.faces) face.blend = AgFaceBlend::OneWeight;
    return model;
}

AgMaterialLayer& AddLayer(AgModelImage& model, AgLayerKind kind, const std::string& textureName) {
    const auto texture = static_cast<std::int32_t>(model.textures.size());
    model.textures.push_back({.name = textureName});
    return model.materials[0].layers.emplace_back(AgMaterialLayer{.kind = kind, .texture = texture});
}

void AddVertexColour(AgModelImage& model, const Vec4& colour) {
    AgMeshRecord& mesh = model.meshes[0];
    mesh.colours = {colour};
    for (AgFace& face : mesh.faces) {
        face.sets[face.setCount++] = {0, 0, 0};
        face.flags |= AgFace::kHasColours;
    }
}

}  // namespace test
