#include "content/world/figures/skeleton.h"

#include <algorithm>

#include "core/util/det_math.h"

// A positive angle about x swings a hanging limb forwards and tips an upright bone backwards.

namespace content {
namespace {

constexpr const char* kBoneNames[] = {"pelvis", "chest", "head", "upper_arm", "forearm",
                                      "hand",   "thigh", "shin", "foot"};
constexpr Bone kParents[] = {kPelvis, kPelvis, kChest, kChest, kUpperArm, kForearm, kPelvis, kThigh, kShin};

/// The angle of a triangle between its sides `a` and `b`.
float AngleBetween(float a, float b, float opposite) {
    return det::Acos(std::clamp((a * a + b * b - opposite * opposite) / (2 * a * b), -1.0f, 1.0f));
}

void PoseArm(Skeleton::Poses& poses, Side side, const ArmPose& arm) {
    const float outwards = side == Side::Left ? 1.0f : -1.0f;
    poses[NodeOf(kUpperArm, side)].angles = {arm.forward, arm.across * outwards, arm.out * outwards};
    poses[NodeOf(kForearm, side)].angles.x = arm.elbow;
}

}  // namespace

Stance Blend(const Stance& from, const Stance& to, float share) {
    using Numbers = std::array<float, sizeof(Stance) / sizeof(float)>;
    auto numbers = std::bit_cast<Numbers>(from);
    const auto target = std::bit_cast<Numbers>(to);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] += (target[i] - numbers[i]) * share;
    return std::bit_cast<Stance>(numbers);
}

Stance Mirrored(Stance stance) {
    std::swap(stance.rightArm, stance.leftArm);
    std::swap(stance.rightLeg, stance.leftLeg);
    stance.twist = -stance.twist;
    return stance;
}

int Skeleton::ParentOf(int node) {
    return node == kPelvis ? kNoIndex : NodeOf(kParents[BoneOf(node)], SideOf(node));
}

Vec3 Skeleton::OnSideOf(int node, const Vec3& point) {
    return SideOf(node) == Side::Left ? point : Times(point, {-1, 1, 1});
}

Skeleton::Poses Skeleton::AtRest() const {
    Poses poses;
    for (int node = kChest; node < kBoneCount; ++node) poses[node].position = JointOf(node) - JointOf(ParentOf(node));
    return poses;
}

void Skeleton::PoseLeg(Poses& poses, Side side, const LegPose& leg, const Stance& stance) const {
    const float thigh = joints_[kThigh].y - joints_[kShin].y;
    const float shin = joints_[kShin].y - joints_[kFoot].y;
    const float ahead = leg.ahead * LegLength();
    const float below = (1 - stance.crouch - leg.lift) * LegLength();
    const float reach = std::sqrt(ahead * ahead + below * below);

    const float thighAngle = det::Atan2(ahead, below) + AngleBetween(thigh, reach, shin);
    const float shinAngle = det::Atan2(ahead, below) - AngleBetween(shin, reach, thigh);
    poses[NodeOf(kThigh, side)].angles.x = thighAngle + stance.lean;
    poses[NodeOf(kShin, side)].angles.x = shinAngle - thighAngle;
    poses[NodeOf(kFoot, side)].angles.x = leg.toes - shinAngle;
}

Skeleton::Poses Skeleton::Posed(const Stance& stance) const {
    Poses poses = AtRest();
    poses[kPelvis].angles = {-stance.lean - stance.tumble, stance.heading, 0};
    poses[kChest].angles = {-stance.stoop, stance.twist, 0};
    poses[kHead].angles = {-stance.nod, -stance.twist, 0};
    PoseArm(poses, Side::Right, stance.rightArm);
    PoseArm(poses, Side::Left, stance.leftArm);
    PoseLeg(poses, Side::Right, stance.rightLeg, stance);
    PoseLeg(poses, Side::Left, stance.leftLeg, stance);
    return poses;
}

std::array<Mat4, kBoneCount> Skeleton::Placed(const Stance& stance) const {
    const Poses poses = Posed(stance);
    std::array<Mat4, kBoneCount> world{poses[kPelvis].Matrix()};
    for (int node = kChest; node < kBoneCount; ++node) world[node] = poses[node].Matrix() * world[ParentOf(node)];
    for (int node = 0; node < kBoneCount; ++node) world[node] = Mat4::Translation(-JointOf(node)) * world[node];
    return world;
}

ModelBuilder Skeleton::NewModel() const {
    ModelBuilder model;
    const Poses rest = AtRest();
    for (int node = 0; node < kBoneCount; ++node) {
        const std::string side = node < kUpperArm ? "" : SideOf(node) == Side::Left ? "left_" : "right_";
        model.AddNode(side + kBoneNames[BoneOf(node)], ParentOf(node), rest[node]);
    }
    return model;
}

}  // namespace content
