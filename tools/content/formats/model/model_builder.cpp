#include "content/formats/model/model_builder.h"

#include <algorithm>
#include <stdexcept>

#include "core/util/det_math.h"
#include "renderer/model/orientation.h"
#include "renderer/model/quaternion.h"

namespace content {
namespace {

AgEnvelope EmptyEnvelope(const AnimationStyle& style) {
    return {.pre = style.beyondKeys, .post = style.beyondKeys};
}

/// Every channel gets an envelope of its own, because baking a scale rewrites them in place.
AgTrack BuildTrack(std::vector<AgEnvelope>& envelopes, const std::vector<PoseKey>& keys, const AnimationStyle& style) {
    const auto channel = [&](auto valueOf) {
        AgEnvelope& envelope = envelopes.emplace_back(EmptyEnvelope(style));
        for (const PoseKey& key : keys) envelope.keys.push_back({key.time, valueOf(key.pose), style.shape});
        return static_cast<std::int32_t>(envelopes.size()) - 1;
    };
    const auto components = [&](Vec3 Pose::*vector, std::array<int, 3> axes = {0, 1, 2}) {
        std::array<std::int32_t, 3> channels{};
        for (int i = 0; i < 3; ++i) channels[i] = channel([&](const Pose& pose) { return (pose.*vector)[axes[i]]; });
        return channels;
    };
    const auto quaternion = [&](auto quaternionOf) {
        const auto first = static_cast<std::int32_t>(envelopes.size());
        for (int i = 0; i < 4; ++i) channel([&](const Pose& pose) { return quaternionOf(pose)[i]; });
        return first;
    };

    AgTrack track{.position = components(&Pose::position)};
    const bool scaled = std::ranges::any_of(keys, [](const PoseKey& key) { return key.pose.scale != Pose{}.scale; });
    if (!style.quaternions) {
        track.rotation = components(&Pose::angles, {1, 0, 2});
        if (scaled) track.scale = components(&Pose::scale);
        return track;
    }
    track.rotation[0] = quaternion([](const Pose& pose) { return FileQuaternion(agBuildRotationXYZ(pose.angles)); });
    if (scaled) {
        track.scale[0] = components(&Pose::scale).front();
        quaternion([](const Pose&) { return Vec4{0, 0, 0, 1}; });
    }
    return track;
}

/// Each mesh that morphs plays its first channel.
void AddAnimationSet(AgModelImage& image) {
    const auto rigid = [](const AgMeshRecord& mesh) { return mesh.morphChannels.empty(); };
    if (!image.animationSets.empty() || std::ranges::all_of(image.meshes, rigid)) return;

    AgAnimationSet& set = image.animationSets.emplace_back();
    for (const AgMeshRecord& mesh : image.meshes)
        set.meshChannels.push_back(rigid(mesh) ? AgAnimationSet::kNoChannel : 0);
}

}  // namespace

Mat4 Pose::Matrix() const {
    return Mat4::Scaling(scale) * agBuildRotationXYZ(angles) * Mat4::Translation(position);
}

Vec4 FileQuaternion(const Mat4& m) {
    // Row i is the quaternion times four times its component i. The longest row is the most exact.
    const std::array<Vec4, 4> rows = {{
        {1 + m[0][0] - m[1][1] - m[2][2], m[0][1] + m[1][0], m[0][2] + m[2][0], m[2][1] - m[1][2]},
        {m[0][1] + m[1][0], 1 - m[0][0] + m[1][1] - m[2][2], m[1][2] + m[2][1], m[0][2] - m[2][0]},
        {m[0][2] + m[2][0], m[1][2] + m[2][1], 1 - m[0][0] - m[1][1] + m[2][2], m[1][0] - m[0][1]},
        {m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1], 1 + m[0][0] + m[1][1] + m[2][2]},
    }};
    return agQuatNormalize(std::ranges::max(rows, {}, [](const Vec4& row) { return Dot(row, row); }));
}

int ModelBuilder::AddNode(std::string name, std::int32_t parent, const Pose& rest) {
    if (parent >= std::ssize(nodes_)) throw std::invalid_argument("the parent of " + name + " comes after it");
    return Append(nodes_, Node{std::move(name), parent, rest, {{0, rest}}});
}

void ModelBuilder::Animate(int node, std::vector<PoseKey> keys, const AnimationStyle& style) {
    nodes_.at(node).keys = std::move(keys);
    nodes_.at(node).style = style;
}

Mat4 ModelBuilder::RestWorld(std::int32_t node) const {
    return node < 0 ? Mat4::Identity() : RestPose(node).Matrix() * RestWorld(nodes_[node].parent);
}

int ModelBuilder::AddCurve(const std::vector<std::pair<float, float>>& keys, const AnimationStyle& style) {
    AgEnvelope envelope = EmptyEnvelope(style);
    for (const auto& [time, value] : keys) envelope.keys.push_back({time, value, style.shape});
    return Append(records_.envelopes, std::move(envelope));
}

int ModelBuilder::AddMaterial(const Vec3& colour, std::int32_t texture) {
    AgMaterialRecord material{.keepColour = true, .colour = {.value = colour}};
    if (texture >= 0) material.layers.push_back({.texture = texture});
    return AddMaterial(std::move(material));
}

int ModelBuilder::AddDirectionalLight(const Vec3& direction, const Vec3& colour) {
    const float level = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const Vec3 angles{det::Atan2(-direction.y, level), det::Atan2(direction.x, direction.z), 0};
    const int node = AddNode("light" + std::to_string(records_.lights.size()), kNoIndex, {.angles = angles});
    return AddLight({.node = node, .colour = {.value = colour}});
}

int ModelBuilder::AddEmitter(AgEmitterRecord emitter, float reach) {
    emitter.shapeVectors[AgEmitterRecord::kBoundsMin] = {-reach, -reach, -reach, 0};
    emitter.shapeVectors[AgEmitterRecord::kBoundsMax] = {reach, reach, reach, 0};
    return Append(records_.emitters, emitter);
}

AgModelImage ModelBuilder::Build() const {
    // The rest offset of a node at its parent's origin: a zero would make the first key count instead, and so let a
    // motion that begins elsewhere change the scale of its own positions.
    constexpr Vec3 kUnitOffset{0, 1, 0};

    AgModelImage image = records_;
    for (const Node& node : nodes_) {
        AgTrack track = BuildTrack(image.envelopes, node.keys, node.style);
        track.transparency = node.transparency;
        image.nodes.push_back({.name = node.name,
                               .tracks = {track},
                               .parent = node.parent,
                               .restOffset = node.rest.position == Vec3{} ? kUnitOffset : node.rest.position});
    }
    for (const MeshBuilder& mesh : meshes_) {
        image.meshes.push_back(mesh.Build([this](std::int32_t node) { return RestWorld(node); }));
    }
    AddAnimationSet(image);
    return image;
}

}  // namespace content
