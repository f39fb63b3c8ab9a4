#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/formats/model/mesh_builder.h"
#include "content/formats/model/model_writer.h"

namespace content {

/// A node's place in its parent: scaled, turned about Z, X and Y in that order (radians), then moved.
struct Pose {
    Vec3 position;
    Vec3 angles;
    Vec3 scale{1, 1, 1};

    Mat4 Matrix() const;
};

struct PoseKey {
    float time = 0;  ///< In frames, 30 to the second.
    Pose pose;
};

struct AnimationStyle {
    AgBehaviour beyondKeys = AgBehaviour::Hold;
    AgKeyShape shape = AgKeyShape::Linear;
    /// Turns the shorter way between keys instead of blending the angles, but moves on whole frames only.
    bool quaternions = false;
};

/// Makes a model, or a motion, from code. Every `Add` returns the index by which other records refer to the new one.
///
///     ModelBuilder model;
///     const int hip = model.AddNode("hip");
///     const int knee = model.AddNode("knee", hip, {.position = {0, -1, 0}});
///     const int skin = model.AddMaterial({1, 1, 1}, model.AddTexture("skin.tga"));
///     model.AddMesh("shin", hip).AddBox(skin, {0, -1.5f, 0}, {0.2f, 0.5f, 0.2f}, {{knee}});
///     model.Animate(knee, {{0, model.RestPose(knee)}, {15, {.position = {0, -1, 0}, .angles = {1, 0, 0}}}});
///     const Bytes file = model.Write();
///
/// A motion is a model with the same node names and no meshes. Give its nodes the same rest positions, or its
/// positions are scaled by the ratio of the two.
class ModelBuilder {
public:
    /// The node holds its rest pose until it is animated. A parent is added before its children.
    int AddNode(std::string name, std::int32_t parent = kNoIndex, const Pose& rest = {});
    void Animate(int node, std::vector<PoseKey> keys, const AnimationStyle& style = {});
    /// Fades the meshes on the node by an envelope: 0 is opaque, 1 invisible.
    void SetTransparency(int node, int envelope) { nodes_.at(node).transparency = envelope; }

    const Pose& RestPose(int node) const { return nodes_.at(node).rest; }
    /// From the node's space to the model's, at rest. The identity for `kNoIndex`.
    Mat4 RestWorld(std::int32_t node) const;

    /// From (time, value) pairs.
    int AddCurve(const std::vector<std::pair<float, float>>& keys, const AnimationStyle& style = {});

    int AddTexture(std::string fileName) { return AddTexture(AgModelTexture{.name = std::move(fileName)}); }
    int AddTexture(AgModelTexture texture) { return Append(records_.textures, std::move(texture)); }

    /// A matte material. A texture is tinted by the colour.
    int AddMaterial(const Vec3& colour, std::int32_t texture = kNoIndex);
    /// A template only so that three numbers in braces are taken for a colour.
    template <typename = void>
    int AddMaterial(AgMaterialRecord material) {
        return Append(records_.materials, std::move(material));
    }

    /// Meshes are numbered in the order in which they are added. The reference stays valid.
    MeshBuilder& AddMesh(std::string name, std::int32_t node) { return meshes_.emplace_back(std::move(name), node); }

    int AddLight(const AgLightRecord& light) { return Append(records_.lights, light); }
    /// Adds a node too, turned so that the light travels along `direction`.
    int AddDirectionalLight(const Vec3& direction, const Vec3& colour);

    /// `reach` is how far from the node its particles get; it spawns nothing while that box is out of view.
    int AddEmitter(AgEmitterRecord emitter, float reach);

    /// The materials, textures, lights, cameras and emitters so far, for whatever the calls above do not offer.
    AgModelImage& Records() { return records_; }

    AgModelImage Build() const;
    Bytes Write() const { return WriteModel(Build()); }

private:
    struct Node {
        std::string name;
        std::int32_t parent;
        Pose rest;
        std::vector<PoseKey> keys;
        AnimationStyle style;
        std::int32_t transparency = kNoIndex;
    };

    template <typename Record>
    static int Append(std::vector<Record>& records, Record record) {
        records.push_back(std::move(record));
        return static_cast<int>(records.size()) - 1;
    }

    AgModelImage records_;
    std::vector<Node> nodes_;
    std::deque<MeshBuilder> meshes_;
};

/// The quaternion that a model file holds for a rotation; the inverse of agQuatToMatrix.
Vec4 FileQuaternion(const Mat4& rotation);

}  // namespace content
