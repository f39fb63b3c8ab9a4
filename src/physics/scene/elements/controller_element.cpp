#include "physics/scene/elements/controller_element.h"

#include "physics/engine/controllers/gravity_controller.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/zyn_environment.h"

namespace {

PhysController* CreateController(ControllerKind kind, ZynEnvironment& world) {
    switch (kind) {
        case ControllerKind::Gravity: return world.CreateController1();
        case ControllerKind::Spin: return world.CreateController2();
        case ControllerKind::Pose: return world.CreateController3();
    }
    return nullptr;
}

}  // namespace

ControllerElement::ControllerElement(ControllerKind kind, ZynEnvironment* world)
    : controller_(world ? CreateController(kind, *world) : nullptr, {world}) {}
