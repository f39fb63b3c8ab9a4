#include "physics/engine/controllers/gravity_controller.h"

#include "physics/engine/bodies/zyn_body.h"

void GravityController::Update(const ArrayBase<ZynBody*>& groupBodies, float /*dt*/) {
    for (ZynBody* body : groupBodies) {
        if (IsAttachedTo(*body)) body->AddForce(acceleration_ * body->Mass());
    }
}
