#pragma once

#include "core/util/math.h"
#include "physics/engine/controllers/phys_controller.h"

/// Gives every attached body the same acceleration. Each world has one, to which all its bodies are attached.
class GravityController final : public PhysController {
public:
    GravityController(ZynWorld& world, std::uint32_t serial) : PhysController(world, serial) {}

    ControllerKind GetKind() const override { return ControllerKind::Gravity; }
    void Update(const ArrayBase<ZynBody*>& groupBodies, float dt) override;

    /// World axes, units per second squared.
    void SetAcceleration(const Vec3& acceleration) { acceleration_ = acceleration; }

private:
    Vec3 acceleration_{};
};
