#include "physics/engine/controllers/phys_controller.h"

#include <algorithm>

#include "physics/engine/bodies/zyn_body.h"
#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/zyn_world.h"

PhysController::PhysController(ZynWorld& world, std::uint32_t serial) : world_(world), serial_(serial) {
    world_.AddController(*this);
}

PhysController::~PhysController() {
    while (!bodies_.Empty()) PhysController::Detach(bodies_.Back());
    world_.RemoveController(*this);
}

void PhysController::Attach(ZynBody* body) {
    if (!body) return;
    body->Group().AddController(*this);
    bodies_.PushBack(body);
    body->controllers_.PushBack(this);
}

void PhysController::Detach(ZynBody* body) {
    if (!body) return;
    bodies_.Remove(body);
    body->controllers_.Remove(this);

    const ArrayBase<ZynBody*>& neighbours = body->Group().Bodies();
    if (std::none_of(neighbours.begin(), neighbours.end(), [this](auto* other) { return IsAttachedTo(*other); })) {
        body->Group().RemoveController(*this);
    }
}

// Asks the body, whose list is short. Gravity's own list holds the whole world.
bool PhysController::IsAttachedTo(const ZynBody& body) const {
    return std::ranges::count(body.Controllers(), this) > 0;
}

void SingleBodyController::Attach(ZynBody* body) {
    body_ = body;
    PhysController::Attach(body);
}

void SingleBodyController::Detach(ZynBody* body) {
    body_ = nullptr;
    PhysController::Detach(body);
}

void SingleBodyController::WakeBody() {
    if (body_) body_->WakeGroup();
}
