#pragma once

#include <cstdint>

#include "core/util/array_base.h"
#include "core/util/math.h"
#include "physics/engine/bodies/rotation_integrator.h"

class AngularMotorJoint;
class BallJoint;
class ContactJoint;
class FixedJoint;
class GravityController;
class HingeJoint;
class PhysController;
class PhysProfiler;
class PoseController;
class ScratchAlloc;
class SliderJoint;
class SpinController;
class UniversalJoint;
class ZynBody;
class ZynGroup;
class ZynJoint;
class ZynJointGroup;
struct ContactGeom;
struct ContactSurface;

/// The bodies, joints and controllers of a world, and the step that moves them.
///
/// It owns all that it creates. Each gets a serial number; only the order of those numbers ever matters.
class ZynWorld {
public:
    /// An island with more constraint rows than this is solved iteratively.
    static constexpr int kRowThreshold = 72;
    /// Sweeps of the iterative solver.
    static constexpr int kIterations = 32;

    explicit ZynWorld(ScratchAlloc& scratch);
    ~ZynWorld();
    ZynWorld(const ZynWorld&) = delete;
    ZynWorld& operator=(const ZynWorld&) = delete;

    /// The body starts at the origin, in a group and an island of its own, subject to the world's gravity.
    ZynBody* CreateBody();
    /// Its joints and geoms stay, attached to nothing.
    void DestroyBody(ZynBody* body);

    // A joint that is made in a joint group ends with that group.
    BallJoint* CreateBall(ZynJointGroup* group = nullptr);
    HingeJoint* CreateHinge(ZynJointGroup* group = nullptr);
    SliderJoint* CreateSlider(ZynJointGroup* group = nullptr);
    UniversalJoint* CreateUniversal(ZynJointGroup* group = nullptr);
    FixedJoint* CreateFixed(ZynJointGroup* group = nullptr);
    AngularMotorJoint* CreateAngularMotor(ZynJointGroup* group = nullptr);
    ContactJoint* CreateContact(ZynJointGroup* group, const ContactSurface& surface, const ContactGeom& contact);
    /// Does nothing for null and for a joint that belongs to a joint group.
    void DestroyJoint(ZynJoint* joint);

    GravityController* CreateController1();
    SpinController* CreateController2();
    PoseController* CreateController3();
    void DestroyController(PhysController* controller);

    /// An acceleration, in units per second squared. Zero at first.
    void SetGravity(const Vec3& gravity);

    /// Splits the enabled groups that have come apart, then steps each of them.
    void Step(float dt);
    /// Regroups all bodies from their joints and serials alone. Pending freeze requests are dropped.
    void RebuildGroups();

    /// The sum of all step lengths so far.
    float SimTime() const { return simTime_; }
    const RotationIntegrator& Integrator() const { return integrator_; }
    ScratchAlloc& Scratch() const { return scratch_; }
    PhysProfiler* Profiler() const { return profiler_; }
    void SetProfiler(PhysProfiler* profiler) { profiler_ = profiler; }

    const ArrayBase<ZynGroup*>& Groups() const { return groups_; }
    const ArrayBase<ZynBody*>& Bodies() const { return bodies_; }
    const ArrayBase<ZynJoint*>& Joints() const {
        CloseJointGaps();
        return joints_;
    }
    const ArrayBase<PhysController*>& Controllers() const { return controllers_; }

private:
    // These enter and leave the lists in their constructors and destructors.
    friend class PhysController;
    friend class ZynBody;
    friend class ZynGroup;
    friend class ZynJoint;

    void AddBody(ZynBody& body);
    void RemoveBody(ZynBody& body) { bodies_.Remove(&body); }
    void AddJoint(ZynJoint& joint);
    void RemoveJoint(ZynJoint& joint);
    void CloseJointGaps() const;
    void AddController(PhysController& controller) { controllers_.PushBack(&controller); }
    void RemoveController(PhysController& controller) { controllers_.Remove(&controller); }
    void AddGroup(ZynGroup& group) { groups_.PushBack(&group); }
    void RemoveGroup(ZynGroup& group) { groups_.Remove(&group); }

    template <class Joint, class... Arguments>
    Joint* CreateJoint(ZynJointGroup* group, const Arguments&... arguments);

    ScratchAlloc& scratch_;
    PhysProfiler* profiler_ = nullptr;

    ArrayBase<ZynGroup*> groups_;
    ArrayBase<ZynBody*> bodies_;
    /// In the order of their creation. A joint that ends leaves a gap (null) at first: contacts end by the hundred in
    /// every step, each one among many newer ones. The gaps are closed together, before anyone looks at the list.
    mutable ArrayBase<ZynJoint*> joints_;
    mutable int jointGaps_ = 0;
    ArrayBase<PhysController*> controllers_;
    std::uint32_t nextBodySerial_ = 0;
    std::uint32_t nextJointSerial_ = 0;
    std::uint32_t nextControllerSerial_ = 0;

    GravityController* gravity_ = nullptr;
    RotationIntegrator integrator_;
    float simTime_ = 0.0f;
};
