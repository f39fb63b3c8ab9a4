#include "physics/engine/bodies/zyn_island.h"

#include "core/util/scratch_alloc.h"
#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/joints/zyn_joint.h"
#include "physics/engine/solver/island_stepper.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/zyn_world.h"

ZynIsland::ZynIsland(ZynGroup& group) {
    group.AddIsland(*this);
}

ZynIsland::~ZynIsland() {
    group_->RemoveIsland(*this);
}

void ZynIsland::AddBody(ZynBody& body) {
    bodies_.PushBack(&body);
    body.island_ = this;
}

void ZynIsland::RemoveBody(ZynBody& body) {
    bodies_.Remove(&body);
    body.island_ = nullptr;
}

void ZynIsland::AddJoint(ZynJoint& joint) {
    joints_.PushBack(&joint);
    joint.island_ = this;
}

void ZynIsland::RemoveJoint(ZynJoint& joint) {
    joints_.Remove(&joint);
    joint.island_ = nullptr;
}

void ZynIsland::WakeJoints() {
    for (ZynJoint* joint : LastToFirst(joints_)) joint->Enable();
}

void ZynIsland::DisableJoints() {
    for (ZynJoint* joint : LastToFirst(joints_)) joint->Disable();
}

void ZynIsland::SortBySerial() {
    SortNewestFirst(bodies_);
    SortNewestFirst(joints_);
}

int ZynIsland::MarkConnected(ZynBody& body) {
    body.reached_ = true;
    int marked = 1;
    for (const ZynJoint* joint : body.joints_) {
        ZynBody* other = joint->OtherBody(body);
        if (other && !other->reached_) marked += MarkConnected(*other);
    }
    return marked;
}

void ZynIsland::Split() {
    for (ZynIsland* rest = this; rest;) rest = rest->SplitOffRest();
}

ZynIsland* ZynIsland::SplitOffRest() {
    for (ZynBody* body : bodies_) body->reached_ = false;
    if (MarkConnected(*bodies_[0]) == bodies_.Size()) return nullptr;

    ZynIsland& rest = group_->CreateIsland();
    HandOverLastToFirst(
        bodies_, [](ZynBody* body) { return !body->reached_; }, [&](ZynBody* body) { rest.AddBody(*body); });
    HandOverLastToFirst(
        joints_, [](ZynJoint* joint) { return !joint->GetBody(0)->reached_; },
        [&](ZynJoint* joint) { rest.AddJoint(*joint); });
    return &rest;
}

void ZynIsland::Merge(ZynIsland& other, Waking waking) {
    ZynGroup* otherGroup = other.group_;
    for (ZynBody* body : other.bodies_) AddBody(*body);
    for (ZynJoint* joint : other.joints_) AddJoint(*joint);
    delete &other;

    // This may merge this island away in its turn.
    if (otherGroup != group_) group_->Merge(otherGroup, waking);
}

void ZynIsland::Step(float dt) {
    for (int i = 0; i < bodies_.Size(); ++i) {
        bodies_[i]->islandIndex_ = i;
        bodies_[i]->Integrate(dt);
    }

    const ZynWorld& world = group_->World();
    const ScratchAlloc::Scope level(world.Scratch());
    IslandStepper stepper(*this, dt, world.Scratch(), world.Profiler());
    if (stepper.CountRows() > ZynWorld::kRowThreshold) {
        stepper.SolveIterative(ZynWorld::kIterations);
    } else {
        stepper.SolveDirect();
    }
}
