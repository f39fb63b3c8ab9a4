#include "physics/scene/motion/motion_driver.h"

#include "physics/engine/joints/universal_joint.h"
#include "physics/scene/elements/element_container.h"
#include "physics/scene/items/motion_set.h"
#include "physics/scene/motion/bones.h"
#include "renderer/objects/model_instance.h"

namespace {

constexpr std::uint32_t kLinkCategory = 1;

void DriveBody(const BoneBinding& binding, const PhysTransform& target) {
    PhysObject* const object = binding.simplex->GetPhysObject();
    if (!object) return;
    if (!object->HasBody()) {
        object->SetRotation(target.rotation);
        object->SetPosition(target.position);
    } else if (binding.controller) {
        SetTargetPose(*binding.controller, target);
    } else {
        object->Body()->SetQuaternion(QuatNormalize(MatrixToQuat(target.rotation)));
        object->Body()->SetPosition(target.position);
    }
}

}  // namespace

MotionDriver::~MotionDriver() {
    AgModel* const model = root_ ? root_->GetModel() : nullptr;
    if (!model) return;
    agApplyMotion(model, nullptr);
    Clear();
    if (const Motion* const motion = root_->GetCurrentMotion()) agApplyMotion(model, motion->GetData());
}

void MotionDriver::SetLink(SimplexElement* simplex) {
    link_.reset();
    ZynEnvironment* const world = object_.GetContainer()->GetWorld();
    if (simplex && world) link_.emplace(*simplex, *world);
}

void MotionDriver::BindBones(std::span<const BoneBindingPair> pairs) {
    root_ = object_.GetRootSimplex();
    if (!root_) return;
    object_.Update(0.0f);
    agUpdateAllNodes();

    const std::vector<SimplexElement*>& simplexes = object_.Simplexes();
    for (const auto [simplexIndex, boneIndex] : pairs) {
        if (simplexIndex < 0 || simplexIndex >= std::ssize(simplexes)) continue;
        BoneBinding binding{.simplex = simplexes[simplexIndex], .boneIndex = boneIndex};
        const AgNode* const bone = BoneOf(binding);
        if (!bone) continue;
        binding.offset = bone->world * InverseRigid(PhysPoseToRenderMatrix(binding.simplex->GetPose()));
        binding.inverseOffset = Inverse(binding.offset);
        binding.boundLocal = bone->local;
        bindings_.push_back(std::move(binding));
    }

    if (!GetLinkSimplex()) return;
    link_->Bind(*root_.Get(), bindings_.empty() ? nullptr : bindings_.front().simplex.Get());
    SeparateLinkFromLimbs();
}

void MotionDriver::SeparateLinkFromLimbs() {
    if (PhysObject* const link = GetLinkSimplex()->GetPhysObject()) link->SetGeomCategory(kLinkCategory);
    for (const SimplexElement* simplex : object_.Simplexes()) {
        PhysObject* const limb = simplex->GetPhysObject();
        if (limb && simplex != GetLinkSimplex()) limb->SetGeomIgnoreBits(kLinkCategory);
    }
}

void MotionDriver::Clear() {
    for (const BoneBinding& binding : bindings_) ReturnToSkeleton(binding, BoneReturn::Released);
    bindings_.clear();
    link_.reset();
}

void MotionDriver::EnableMotionMode() {
    motionMode_ = true;
    for (BoneBinding& binding : bindings_) {
        const PhysObject* const object = binding.simplex ? binding.simplex->GetPhysObject() : nullptr;
        if (object && !binding.controller)
            binding.controller = CreatePoseController(object->Environment(), object->Body());
    }
    SetUniversalBallMode(true);
}

void MotionDriver::DisableMotionMode() {
    motionMode_ = false;
    for (BoneBinding& binding : bindings_) binding.controller.reset();
    SetUniversalBallMode(false);
}

void MotionDriver::SetGains(const PoseGains& gains) {
    for (const BoneBinding& binding : bindings_) {
        if (binding.controller) binding.controller->gains = gains;
    }
}

void MotionDriver::SetUniversalBallMode(bool ballMode) {
    for (const ConstraintElement* constraint : object_.Constraints()) {
        if (auto* universal = dynamic_cast<UniversalJoint*>(constraint->GetJoint())) universal->ballMode = ballMode;
    }
}

void MotionDriver::Update(float) {
    if (!root_ || !root_->GetModel() || bindings_.empty()) return;
    MotionLink* const link = link_ && link_->IsBound() ? &*link_ : nullptr;
    const bool linkFollows = !(hold_ && motionMode_);

    if (link) link->TurnWithRoot(motionMode_);
    if (motionMode_) DriveBodies(link && linkFollows ? link->AnimationBase() : Mat4::Identity());
    if (link) {
        link->FollowFirstBody(linkFollows);
        root_->GetNode()->local[3] = Vec4::From(link->RootPosition(), 1.0f);
    }
    MoveBonesToBodies();
}

void MotionDriver::DriveBodies(const Mat4& base) {
    for (const BoneBinding& binding : bindings_) ReturnToSkeleton(binding, BoneReturn::ForThisStep);
    agUpdateNodeTransform(root_->GetNode());
    for (const BoneBinding& binding : bindings_) {
        const AgNode* const bone = BoneOf(binding);
        if (bone && binding.simplex)
            DriveBody(binding, RenderMatrixToPhysPose(binding.inverseOffset * (bone->world * base)));
    }
}

void MotionDriver::MoveBonesToBodies() {
    for (const BoneBinding& binding : bindings_) {
        AgNode* const bone = BoneOf(binding);
        if (!bone || !binding.simplex) continue;
        agReparentNode(bone, nullptr);
        bone->local = binding.offset * PhysPoseToRenderMatrix(binding.simplex->GetPose());
    }
}

AgNode* MotionDriver::BoneOf(const BoneBinding& binding) const {
    const AgModel* const model = root_ ? root_->GetModel() : nullptr;
    return model && binding.boneIndex < model->nodes.size() ? model->nodes[binding.boneIndex] : nullptr;
}

void MotionDriver::ReturnToSkeleton(const BoneBinding& binding, BoneReturn how) {
    AgNode* const bone = BoneOf(binding);
    if (!bone) return;
    const AgModel& model = *root_->GetModel();
    const std::int32_t parent = model.data->nodes[binding.boneIndex].parent;
    agReparentNode(bone, parent < 0 ? model.node : model.nodes[parent]);

    // It holds its body's pose in the world, of which a track without positions would leave the translation.
    bone->local = binding.boundLocal;
    if (how == BoneReturn::Released) {
        RestartAnimatedPose(*bone);
    } else {
        ForgetAnimatedPose(*bone);
    }
    agUpdateNodeAnimation(bone);
}
