#pragma once

#include "physics/engine/support/rotation.h"

class ZynBody;

/// Advances a body's rotation by one explicit Euler step. There is no gyroscopic term.
class RotationIntegrator {
public:
    struct Result {
        Vec3 angularVel;      ///< Body axes.
        PhysQuat quaternion;  ///< Not normalised.
    };

    void SetTimeStep(float dt) { dt_ = dt; }

    /// From the body's pose at the start of the step, its angular velocity and its torque.
    Result IntegrateRotation(const ZynBody& body) const;

private:
    float dt_ = 0.0f;
};
