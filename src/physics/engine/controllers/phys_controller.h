#pragma once

#include <cstdint>

#include "core/util/array_base.h"
#include "core/util/phys_pool.h"

class ZynBody;
class ZynWorld;

enum class ControllerKind : int { Gravity = 1, Spin = 2, Pose = 3 };

/// Puts forces on the bodies attached to it, once in every step of their group, before the joints are solved.
///
/// Made and destroyed through `ZynWorld`. Every group that holds one of its bodies lists it.
class PhysController : public PoolObject<PoolTag::Controller> {
public:
    virtual ~PhysController();
    PhysController(const PhysController&) = delete;
    PhysController& operator=(const PhysController&) = delete;

    virtual ControllerKind GetKind() const = 0;

    /// Null is allowed and attaches nothing.
    virtual void Attach(ZynBody* body);
    virtual void Detach(ZynBody* body);

    /// `groupBodies` are the bodies of the group that is being stepped, attached to this controller or not.
    virtual void Update(const ArrayBase<ZynBody*>& groupBodies, float dt) = 0;

    std::uint32_t Serial() const { return serial_; }
    const ArrayBase<ZynBody*>& Bodies() const { return bodies_; }

protected:
    PhysController(ZynWorld& world, std::uint32_t serial);

    bool IsAttachedTo(const ZynBody& body) const;

private:
    friend class ZynGroup;

    ZynWorld& world_;
    std::uint32_t serial_;
    ArrayBase<ZynBody*> bodies_;
    bool inUse_ = false;  ///< Marked while a group prunes its list.
};

/// A controller that drives one body: the one attached last. Without a body it only stores what it is given.
class SingleBodyController : public PhysController {
public:
    void Attach(ZynBody* body) override;
    void Detach(ZynBody* body) override;

    ZynBody* Body() const { return body_; }

protected:
    using PhysController::PhysController;

    void WakeBody();

private:
    ZynBody* body_ = nullptr;
};
