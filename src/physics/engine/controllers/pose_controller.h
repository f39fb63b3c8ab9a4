#pragma once

#include "physics/engine/controllers/phys_controller.h"
#include "physics/engine/support/rotation.h"

/// What a `PoseController` does in one step. A gain is the share of the error that it removes, a damping the share
/// of the velocity.
struct PoseGains {
    float posGain = 0.8f;
    float velDamping = 1.0f;
    float rotGain = 0.8f;
    float spinDamping = 1.0f;

    bool operator==(const PoseGains&) const = default;
};

/// Pulls a body towards a position and an orientation in the world.
class PoseController final : public SingleBodyController {
public:
    PoseController(ZynWorld& world, std::uint32_t serial) : SingleBodyController(world, serial) {}

    ControllerKind GetKind() const override { return ControllerKind::Pose; }
    void Update(const ArrayBase<ZynBody*>& groupBodies, float dt) override;

    /// Wakes the body if the target is a new one.
    void SetTargetPosition(const Vec3& position);
    /// Always wakes the body.
    void SetTargetOrientation(const PhysQuat& orientation);
    const Vec3& TargetPosition() const { return targetPosition_; }
    const PhysQuat& TargetOrientation() const { return targetOrientation_; }

    PoseGains gains;
    Vec3 forceLimit{1e6f, 1e6f, 1e6f};   ///< For each world axis.
    Vec3 torqueLimit{1e6f, 1e6f, 1e6f};  ///< For each body axis.

private:
    Vec3 Force(const ZynBody& body, float dt) const;
    Vec3 Torque(const ZynBody& body, float dt) const;

    Vec3 targetPosition_{};
    PhysQuat targetOrientation_;
};
