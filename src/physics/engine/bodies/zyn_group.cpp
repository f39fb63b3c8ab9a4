#include "physics/engine/bodies/zyn_group.h"

#include <algorithm>
#include <utility>

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/controllers/phys_controller.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/support/phys_profiler.h"
#include "physics/engine/zyn_world.h"

ZynGroup& ZynGroup::Create(ZynWorld& world) {
    return *new ZynGroup(world);
}

ZynGroup::ZynGroup(ZynWorld& world) : world_(world) {
    world_.AddGroup(*this);
}

ZynGroup::~ZynGroup() {
    world_.RemoveGroup(*this);
}

void ZynGroup::AddBody(ZynBody& body) {
    bodies_.PushBack(&body);
    body.group_ = this;
}

void ZynGroup::RemoveBody(ZynBody& body) {
    bodies_.Remove(&body);
    body.group_ = nullptr;
}

ZynIsland& ZynGroup::CreateIsland() {
    return *new ZynIsland(*this);
}

void ZynGroup::AddIsland(ZynIsland& island) {
    islands_.PushBack(&island);
    island.group_ = this;
}

void ZynGroup::AddController(PhysController& controller) {
    if (!controllers_.Contains(&controller)) controllers_.PushBack(&controller);
}

void ZynGroup::CollectControllers() {
    for (const ZynBody* body : LastToFirst(bodies_)) {
        for (PhysController* controller : body->controllers_) AddController(*controller);
    }
}

void ZynGroup::PruneControllers() {
    for (PhysController* controller : controllers_) controller->inUse_ = false;
    for (const ZynBody* body : bodies_) {
        for (PhysController* controller : body->controllers_) controller->inUse_ = true;
    }
    controllers_.RemoveIf([](const PhysController* controller) { return !controller->inUse_; });
}

void ZynGroup::Wake() {
    for (ZynBody* body : bodies_) body->Wake();
    for (ZynIsland* island : islands_) island->WakeJoints();
    disabled_ = false;
}

void ZynGroup::Disable() {
    for (ZynBody* body : bodies_) body->Disable();
    disabled_ = true;
    for (ZynIsland* island : islands_) island->DisableJoints();
}

bool ZynGroup::TestRest() {
    bool allAtRest = true;
    for (ZynBody* body : bodies_) allAtRest &= body->RestState(world_.SimTime()) == BodyState::AtRest;
    if (allAtRest) Disable();
    return allAtRest;
}

void ZynGroup::UpdateRestState() {
    const bool allDisabled = std::all_of(bodies_.begin(), bodies_.end(), [](auto* body) { return body->IsDisabled(); });
    if (allDisabled != disabled_) allDisabled ? Disable() : Wake();
}

void ZynGroup::Split() {
    if (!std::exchange(splitPending_, false)) return;
    // The islands that these splits append are connected already.
    for (int i = 0, count = islands_.Size(); i < count; ++i) islands_[i]->Split();

    ZynGroup* group = this;
    while (group->islands_.Size() > 1) group = &group->SplitOffRest();
    group->PruneControllers();
}

ZynGroup& ZynGroup::SplitOffRest() {
    ZynGroup& rest = Create(world_);
    const ZynIsland* kept = islands_[0];
    HandOverLastToFirst(
        bodies_, [&](ZynBody* body) { return body->island_ != kept; }, [&](ZynBody* body) { rest.AddBody(*body); });
    HandOverLastToFirst(
        islands_, [&](ZynIsland* island) { return island != kept; },
        [&](ZynIsland* island) { rest.AddIsland(*island); });

    rest.freezeRequest_ = freezeRequest_;
    rest.CollectControllers();
    PruneControllers();
    return rest;
}

void ZynGroup::Merge(ZynGroup* other, Waking waking) {
    if (waking == Waking::Yes) Wake();
    if (!other) return;
    if (waking == Waking::Yes) other->Wake();
    splitPending_ = splitPending_ || other->splitPending_;
    freezeRequest_ = freezeRequest_ && other->freezeRequest_;

    for (ZynBody* body : other->bodies_) AddBody(*body);
    for (ZynIsland* island : other->islands_) AddIsland(*island);
    for (PhysController* controller : other->controllers_) AddController(*controller);
    delete other;

    while (islands_.Size() > 1) islands_[0]->Merge(*islands_.Back(), waking);
}

void ZynGroup::SortBySerial() {
    SortNewestFirst(bodies_);
    SortNewestFirst(controllers_);
    for (ZynIsland* island : islands_) island->SortBySerial();
}

void ZynGroup::ResetForRebuild() {
    // Enabled as well as marked for splitting. The group that took in all the others is whichever stood first in the
    // world's list, which differs between players (each has bodies of its own). Left asleep, it would have the rest
    // update wake the newest body's group, restarting its rest timers, on some players only.
    disabled_ = freezeRequest_ = false;
    splitPending_ = true;
}

void ZynGroup::Step(float dt) {
    for (ZynBody* body : bodies_) body->CommitPose();
    if (std::exchange(freezeRequest_, false)) return Disable();

    ProfileScope phase(world_.Profiler(), PhysTimer::RestTests);
    if (TestRest()) return;

    phase.Next(PhysTimer::Controllers);
    for (PhysController* controller : controllers_) controller->Update(bodies_, dt);

    phase.Next(PhysTimer::IslandSteps);
    for (ZynIsland* island : islands_) island->Step(dt);

    phase.Next(PhysTimer::BodyIntegration);
    for (ZynBody* body : bodies_) body->Step(dt);
}
