#include "physics/engine/joints/zyn_joint.h"

#include <utility>

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/contacts/contact_pair_item.h"
#include "physics/engine/zyn_world.h"

ZynJoint::ZynJoint(ZynWorld& world, std::uint32_t serial) : world_(world), serial_(serial) {
    world_.AddJoint(*this);
}

ZynJoint::~ZynJoint() {
    DetachAll();
    world_.RemoveJoint(*this);
}

void ZynJoint::Attach(ZynBody* first, ZynBody* second) {
    if (RequiresTwoBodies() && (first == nullptr) != (second == nullptr)) return;
    DetachAll();

    reversed_ = first == nullptr;
    if (reversed_) std::swap(first, second);
    bodies_ = {first, second};
    if (!first) return;

    first->joints_.PushBack(this);
    first->Island().AddJoint(*this);
    if (!second) return;

    second->joints_.PushBack(this);
    if (&second->Island() != &first->Island()) first->Island().Merge(second->Island(), Waking::Yes);
}

void ZynJoint::AttachWithPair(ZynBody* first, ZynBody* second, ContactPairItem& pair) {
    Attach(first, second);
    pair_ = &pair;
}

void ZynJoint::DetachAll() {
    if (island_) island_->RemoveJoint(*this);
    for (ZynBody* body : std::exchange(bodies_, {})) {
        if (body) body->joints_.Remove(this);
    }
}

void ZynJoint::Disable() {
    if (std::exchange(enabled_, false) && pair_) pair_->MoveToSleeping();
}

void ZynJoint::Enable() {
    if (!std::exchange(enabled_, true) && pair_) pair_->MoveToActive();
}
