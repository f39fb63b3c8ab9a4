#include "physics/scene/motion/motion_link.h"

namespace {

constexpr PoseGains kIdleGains{0.0f, 0.0f, 0.0f, 0.0f};
constexpr PoseGains kTurnGains{0.0f, 0.0f, 1.0f, 1.0f};
constexpr PoseGains kFollowGains{0.1f, 1.0f, 0.6f, 1.0f};

Mat4 MatrixOf(const ItemRef<SimplexElement>& simplex) {
    return PhysPoseToRenderMatrix(simplex->GetPose());
}

}  // namespace

MotionLink::MotionLink(SimplexElement& link, ZynEnvironment& world)
    : link_(&link),
      turnController_(CreatePoseController(world, link.GetBody())),
      followController_(CreatePoseController(world, link.GetBody())) {
    turnController_->gains = followController_->gains = kIdleGains;
}

void MotionLink::Bind(SimplexElement& root, SimplexElement* first) {
    root_ = &root;
    first_ = first;
    if (!IsBound()) return;
    rootInLink_ = MatrixOf(root_) * InverseRigid(MatrixOf(link_));
    rootInFirst_ = MatrixOf(root_) * InverseRigid(MatrixOf(first_));
    linkInFirst_ = MatrixOf(link_) * InverseRigid(MatrixOf(first_));
}

void MotionLink::TurnWithRoot(bool active) {
    turnController_->gains = active ? kTurnGains : kIdleGains;
    if (active) SetTargetPose(*turnController_, {.rotation = root_->GetPose().rotation});
}

void MotionLink::FollowFirstBody(bool active) {
    followController_->gains = active ? kFollowGains : kIdleGains;
    if (active) SetTargetPose(*followController_, RenderMatrixToPhysPose(linkInFirst_ * MatrixOf(first_)));
}

Mat4 MotionLink::AnimationBase() const {
    return InverseRigid(MatrixOf(root_)) * rootInLink_ * MatrixOf(link_);
}

Vec3 MotionLink::RootPosition() const {
    return PhysToRenderPosition(first_->GetPose().position) + rootInFirst_[3].Xyz();
}
