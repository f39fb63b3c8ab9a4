#include "physics/engine/bodies/rotation_integrator.h"

#include "physics/engine/bodies/zyn_body.h"

RotationIntegrator::Result RotationIntegrator::IntegrateRotation(const ZynBody& body) const {
    const Vec3 angularVel = body.AngularVel() + body.AngularAccel() * dt_;
    const PhysQuat& start = body.Pose().quaternion;
    return {angularVel, QuatAddScaled(start, AngularVelToQuatRate(body.VectorToWorld(angularVel), start), dt_)};
}
