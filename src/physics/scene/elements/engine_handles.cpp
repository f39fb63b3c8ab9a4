#include "physics/scene/elements/engine_handles.h"

#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/zyn_environment.h"

void WorldDeleter::operator()(ZynJoint* joint) const {
    world->DestroyJoint(joint);
}

void WorldDeleter::operator()(PhysController* controller) const {
    world->DestroyController(controller);
}

WorldHandle<PoseController> CreatePoseController(ZynEnvironment& world, ZynBody* body) {
    WorldHandle<PoseController> controller(world.CreateController3(), {&world});
    controller->Attach(body);
    return controller;
}

void SetTargetPose(PoseController& controller, const PhysTransform& pose) {
    controller.SetTargetOrientation(QuatNormalize(MatrixToQuat(pose.rotation)));
    controller.SetTargetPosition(pose.position);
}
