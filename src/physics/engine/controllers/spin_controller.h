#pragma once

#include "core/util/math.h"
#include "physics/engine/controllers/phys_controller.h"

/// Brings a body to a given angular speed about one of its own axes, within one step if the torque limit allows.
class SpinController final : public SingleBodyController {
public:
    SpinController(ZynWorld& world, std::uint32_t serial) : SingleBodyController(world, serial) {}

    ControllerKind GetKind() const override { return ControllerKind::Spin; }
    void Update(const ArrayBase<ZynBody*>& groupBodies, float dt) override;

    /// In world axes. The axis then turns with the body, so attach that first.
    void SetAxis(const Vec3& axis);
    Vec3 GetAxis() const;

    /// Radians per second. Wakes the body.
    void SetTarget(float spin);
    float GetTarget() const { return targetSpin_; }

    /// 0 means no limit.
    float maxTorque = 10000.0f;

private:
    float targetSpin_ = 0.0f;
    Vec3 axis_{};  ///< Body axes.
};
