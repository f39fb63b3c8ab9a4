#include "physics/scene/schedule/actions.h"

#include "renderer/core/renderer_state.h"

void ImpulseAction::Execute(float dt) {
    ZynBody* const body = target ? target->GetBody() : nullptr;
    if (!body) return;
    const Vec3 impulse = force * dt;
    if (mode == Mode::WorldAxes) body->AddImpulse(impulse);
    if (mode == Mode::CameraAxes)
        body->AddImpulse(RenderMatrixToPhysRotation(InverseRigid(agGetViewMatrix())) * impulse);
}

void MotionChangeAction::Execute(float) {
    if (target) target->SelectMotion(motionIndex);
}
