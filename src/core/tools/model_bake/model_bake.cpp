#include "core/tools/model_bake/model_bake.h"

#include <algorithm>
#include <atomic>

#include "core/tools/model_bake/rest_pose.h"
#include "renderer/objects/mesh_set.h"

namespace {

/// The scale about the model's origin, as it acts on vectors in the axes of one node: W S W^-1.
class LocalScale {
public:
    LocalScale(const Mat4& nodeToModel, const Vec3& scale)
        : matrix_(nodeToModel * Mat4::Scaling(scale) * Inverse(nodeToModel)) {}

    Vec3 operator()(const Vec3& v) const { return TransformDirection(v, matrix_); }

    void Rewrite(std::span<Vec3> points) const { std::ranges::transform(points, points.begin(), *this); }

private:
    Mat4 matrix_;
};

void BakePositionTrack(const AgTrack& track, std::span<AgEnvelope> envelopes, const LocalScale& scale) {
    const auto hasKeys = [&](std::int32_t index) { return index >= 0 && !envelopes[index].keys.empty(); };
    if (!std::ranges::all_of(track.position, hasKeys)) return;

    Vec3 first;
    for (int axis = 0; axis < 3; ++axis) first[axis] = envelopes[track.position[axis]].keys.front().value;
    const Vec3 scaled = scale(first);
    for (int axis = 0; axis < 3; ++axis) {
        for (AgKey& key : envelopes[track.position[axis]].keys) key.value = scaled[axis];
    }
}

void BakeFrameScale(AgModelImage& image, const RestPose& pose, const Vec3& scale) {
    for (AgNodeRecord& node : image.nodes) {
        const LocalScale inParent(pose.NodeToModel(node.parent), scale);
        node.restOffset = inParent(node.restOffset);
        for (const AgTrack& track : node.tracks) BakePositionTrack(track, image.envelopes, inParent);
    }
}

void ScaleCurveValue(AgCurveValue& parameter, std::span<AgEnvelope> envelopes, float factor) {
    if (parameter.curve < 0) {
        parameter.value *= factor;
    } else {
        for (AgKey& key : envelopes[parameter.curve].keys) key.value *= factor;
    }
}

void ScaleLightValues(AgModelImage& image, float factor) {
    for (AgLightRecord& light : image.lights) ScaleCurveValue(light.range, image.envelopes, factor);
}

void ScaleObjectRecordValues(AgModelImage& image, float factor) {
    for (AgEmitterRecord& emitter : image.emitters) ScaleCurveValue(emitter.scale, image.envelopes, factor);
}

void BakeMeshScale(AgMeshRecord& mesh, const LocalScale& scale) {
    scale.Rewrite(mesh.positions);
    for (AgMorphTarget& target : mesh.morphTargets) scale.Rewrite(target.positions);
    for (AgBoneGroup& bone : mesh.bones) {
        Mat4 boneToMesh = Inverse(bone.bind);
        boneToMesh[3] = Vec4::From(scale(boneToMesh[3].Xyz()), boneToMesh[3].w);
        bone.bind = Inverse(boneToMesh);
    }
    mesh.bounds = ComputeMeshBounds(mesh.positions);
}

}  // namespace

void BakeModelScale(AgMeshSet& meshSet, const Vec3& scale) {
    const RestPose pose(meshSet);
    AgModelImage& image = *meshSet.image;
    BakeFrameScale(image, pose, scale);
    ScaleLightValues(image, scale.x);
    ScaleObjectRecordValues(image, scale.x);
    for (AgMeshRecord& mesh : image.meshes) BakeMeshScale(mesh, LocalScale(pose.NodeToModel(mesh.node), scale));
}

AgBounds ComputeMeshBounds(std::span<const Vec3> positions) {
    constexpr float kFar = 99999.0f;
    AgBounds bounds{.min = {kFar, kFar, kFar}, .max = {-kFar, -kFar, -kFar}};
    for (const Vec3& position : positions) {
        for (int axis = 0; axis < 3; ++axis) {
            bounds.min[axis] = std::min(bounds.min[axis], position[axis]);
            bounds.max[axis] = std::max(bounds.max[axis], position[axis]);
        }
    }
    return bounds;
}

void AssignDebugColour(AgMaterialRecord& material) {
    constexpr Vec3 kPlainGrey{0.5f, 0.5f, 0.5f};
    constexpr Vec3 kColours[] = {{0.2f, 0.5f, 0.8f}, {0.8f, 0.5f, 0.2f}, {0.8f, 0.8f, 0.2f}, {0.1f, 0.8f, 0.8f},
                                 {0.8f, 0.0f, 0.2f}, {0.6f, 0.3f, 0.2f}, {0.8f, 0.2f, 0.8f}, {0.1f, 0.8f, 0.2f}};
    static std::atomic<std::uint32_t> handedOut = 0;

    if (!material.layers.empty() || material.colour.value != kPlainGrey) return;
    material.colour.value = kColours[handedOut++ % std::size(kColours)];
}
