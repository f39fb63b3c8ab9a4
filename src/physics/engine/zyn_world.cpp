#include "physics/engine/zyn_world.h"

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/controllers/gravity_controller.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/controllers/spin_controller.h"
#include "physics/engine/joints/angular_motor_joint.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/joints/contact_joint.h"
#include "physics/engine/joints/hinge_joint.h"
#include "physics/engine/joints/slider_joint.h"
#include "physics/engine/joints/universal_joint.h"
#include "physics/engine/joints/zyn_joint_group.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/support/phys_profiler.h"

namespace {

/// Each item takes itself out of the list as it is destroyed.
template <class T>
void DestroyAll(const ArrayBase<T*>& items) {
    while (!items.Empty()) delete items.Back();
}

}  // namespace

ZynWorld::ZynWorld(ScratchAlloc& scratch) : scratch_(scratch) {
    gravity_ = CreateController1();
}

ZynWorld::~ZynWorld() {
    DestroyAll(bodies_);
    CloseJointGaps();
    DestroyAll(joints_);
    DestroyAll(controllers_);
}

void ZynWorld::AddJoint(ZynJoint& joint) {
    joint.worldSlot_ = joints_.Size();
    joints_.PushBack(&joint);
}

void ZynWorld::RemoveJoint(ZynJoint& joint) {
    if (joint.worldSlot_ == joints_.Size() - 1) {
        joints_.PopBack();
    } else {
        joints_[joint.worldSlot_] = nullptr;
        // Closing the gaps takes as long as the list; left alone, they would make it grow without end.
        if (++jointGaps_ > joints_.Size() / 2) CloseJointGaps();
    }
}

void ZynWorld::CloseJointGaps() const {
    if (jointGaps_ == 0) return;
    joints_.RemoveIf([](const ZynJoint* joint) { return joint == nullptr; });
    for (int slot = 0; slot < joints_.Size(); ++slot) joints_[slot]->worldSlot_ = slot;
    jointGaps_ = 0;
}

ZynBody* ZynWorld::CreateBody() {
    return new ZynBody(*this, nextBodySerial_++);
}

void ZynWorld::DestroyBody(ZynBody* body) {
    delete body;
}

void ZynWorld::AddBody(ZynBody& body) {
    gravity_->Attach(&body);
    bodies_.PushBack(&body);
}

template <class Joint, class... Arguments>
Joint* ZynWorld::CreateJoint(ZynJointGroup* group, const Arguments&... arguments) {
    auto* joint = new Joint(*this, nextJointSerial_++, arguments...);
    if (group) group->Add(*joint);
    return joint;
}

BallJoint* ZynWorld::CreateBall(ZynJointGroup* group) {
    return CreateJoint<BallJoint>(group);
}

HingeJoint* ZynWorld::CreateHinge(ZynJointGroup* group) {
    return CreateJoint<HingeJoint>(group);
}

SliderJoint* ZynWorld::CreateSlider(ZynJointGroup* group) {
    return CreateJoint<SliderJoint>(group);
}

UniversalJoint* ZynWorld::CreateUniversal(ZynJointGroup* group) {
    return CreateJoint<UniversalJoint>(group);
}

FixedJoint* ZynWorld::CreateFixed(ZynJointGroup* group) {
    return CreateJoint<FixedJoint>(group);
}

AngularMotorJoint* ZynWorld::CreateAngularMotor(ZynJointGroup* group) {
    return CreateJoint<AngularMotorJoint>(group);
}

ContactJoint* ZynWorld::CreateContact(ZynJointGroup* group, const ContactSurface& surface, const ContactGeom& contact) {
    return CreateJoint<ContactJoint>(group, surface, contact);
}

void ZynWorld::DestroyJoint(ZynJoint* joint) {
    if (joint && !joint->IsInGroup()) delete joint;
}

GravityController* ZynWorld::CreateController1() {
    return new GravityController(*this, nextControllerSerial_++);
}

SpinController* ZynWorld::CreateController2() {
    return new SpinController(*this, nextControllerSerial_++);
}

PoseController* ZynWorld::CreateController3() {
    return new PoseController(*this, nextControllerSerial_++);
}

void ZynWorld::DestroyController(PhysController* controller) {
    delete controller;
}

void ZynWorld::SetGravity(const Vec3& gravity) {
    gravity_->SetAcceleration(gravity);
}

void ZynWorld::Step(float dt) {
    simTime_ += dt;
    integrator_.SetTimeStep(dt);

    ProfileScope phase(profiler_, PhysTimer::GroupSplits);
    for (int i = 0; i < groups_.Size(); ++i) {  // A split appends groups.
        if (!groups_[i]->IsDisabled()) groups_[i]->Split();
    }

    phase.Next(PhysTimer::GroupSteps);
    for (ZynGroup* group : groups_) {
        if (!group->IsDisabled()) group->Step(dt);
    }
}

void ZynWorld::RebuildGroups() {
    if (groups_.Empty()) return;
    ZynGroup& all = *groups_[0];
    while (groups_.Size() > 1) all.Merge(groups_.Back(), Waking::No);

    all.ResetForRebuild();
    all.SortBySerial();
    all.Split();

    // The order in which the split leaves the groups depends on how many there are, and each player's world has
    // bodies of its own, such as the camera's. Sorted, the shared groups stand alike everywhere.
    for (ZynGroup* group : groups_) group->SortBySerial();
    ExchangeSort(groups_, [](auto* a, auto* b) { return a->Bodies()[0]->Serial() > b->Bodies()[0]->Serial(); });
    for (ZynGroup* group : groups_) group->UpdateRestState();
}
