#pragma once

#include <array>

#include "content/formats/model/model_builder.h"

// A figure stands on y = 0 of the render frame and faces -z, so its right side is at -x.

namespace content {

/// In the order of the model's nodes and of the rag doll's bodies. The left limbs follow the right ones.
enum Bone : int {
    kPelvis,
    kChest,
    kHead,
    kUpperArm,
    kForearm,
    kHand,
    kThigh,
    kShin,
    kFoot,
    kLimbBones = kFoot + 1 - kUpperArm,
    kBoneCount = kUpperArm + 2 * kLimbBones,
};

enum class Side { Right, Left };

/// The node of `bone` on one side; the trunk has only one.
constexpr int NodeOf(Bone bone, Side side) {
    return bone >= kUpperArm && side == Side::Left ? int{bone} + kLimbBones : bone;
}

/// An arm's turn at the shoulder and its bend, in radians from hanging straight down.
struct ArmPose {
    float forward = 0;
    float out = 0;
    float elbow = 0;
    /// Swings the raised arm towards the other side.
    float across = 0;
};

/// Where an ankle is, in leg lengths from below the hip; the knee finds its own place.
struct LegPose {
    float ahead = 0;
    float lift = 0;
    /// Radians by which the toes point up.
    float toes = 0;
};

/// A whole pose, in terms that fit a figure of any build. All zeros is standing straight.
struct Stance {
    /// How far the hips sink, in leg lengths.
    float crouch = 0;
    /// Forwards at the hips and at the waist, in radians.
    float lean = 0;
    float stoop = 0;
    /// Of the chest, to the right. The head keeps looking ahead.
    float twist = 0;
    float nod = 0;
    /// Turns the whole figure head over heels.
    float tumble = 0;
    /// Turns it about the vertical.
    float heading = 0;
    ArmPose rightArm;
    ArmPose leftArm;
    LegPose rightLeg;
    LegPose leftLeg;
};

Stance Blend(const Stance& from, const Stance& to, float share);
/// With the sides exchanged.
Stance Mirrored(Stance stance);

/// The joints of a two-legged figure.
class Skeleton {
public:
    using Joints = std::array<Vec3, kFoot + 1>;
    using Poses = std::array<Pose, kBoneCount>;

    /// Where each bone of the trunk and of the left side begins when the figure stands straight, arms hanging.
    explicit Skeleton(const Joints& joints) : joints_(joints) {}

    static Bone BoneOf(int node) { return static_cast<Bone>(node > kFoot ? node - kLimbBones : node); }
    static Side SideOf(int node) { return node > kFoot ? Side::Left : Side::Right; }
    static int ParentOf(int node);
    /// A point given for the left side, on the side of `node`.
    static Vec3 OnSideOf(int node, const Vec3& point);

    Vec3 JointOf(int node) const { return OnSideOf(node, joints_[BoneOf(node)]); }
    float LegLength() const { return joints_[kThigh].y - joints_[kFoot].y; }

    /// Each bone in its parent. The model's origin is the pelvis.
    Poses Posed(const Stance& stance) const;
    /// For each bone, from the standing figure's space to the posed model's.
    std::array<Mat4, kBoneCount> Placed(const Stance& stance) const;

    /// A model that has nothing but the bones, at rest.
    ModelBuilder NewModel() const;

private:
    Poses AtRest() const;
    void PoseLeg(Poses& poses, Side side, const LegPose& leg, const Stance& stance) const;

    Joints joints_;
};

}  // namespace content
