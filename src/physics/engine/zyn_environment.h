#pragma once

#include <memory>

#include "core/util/scratch_alloc.h"
#include "physics/engine/contacts/contact_pair_list.h"
#include "physics/engine/events/event_scheduler.h"
#include "physics/engine/phys_object.h"
#include "physics/engine/space/hash_space.h"
#include "physics/engine/support/phys_profiler.h"
#include "physics/engine/zyn_world.h"

/// One physics world: its bodies and joints, its collision space, the contacts between them, and its clock.
///
/// Everything is in the physics frame, in which the game's gravity points along +y; times are in seconds. Two worlds
/// that are built and driven by the same calls stay equal bit for bit. Nothing is locked: one thread at a time.
class ZynEnvironment {
public:
    static constexpr float kDefaultTimeStep = 1.0f / 33.0f;

    ZynEnvironment();
    ~ZynEnvironment();
    ZynEnvironment(const ZynEnvironment&) = delete;
    ZynEnvironment& operator=(const ZynEnvironment&) = delete;

    /// Moves the clock by `elapsed`, at most by one time step, and steps the world if a step falls due.
    void Advance(float elapsed);

    /// Puts groups, islands and the space into an order that depends only on the joints and the order of creation.
    void Rebuild();
    /// Has the next step begin with `Rebuild`.
    void MarkDirty() { dirty_ = true; }

    void SetTimeStep(float dt);
    float TimeStep() const { return dt_; }
    float InvTimeStep() const { return invDt_; }
    void SetTime(float time) { time_ = time; }
    float Time() const { return time_; }
    /// When the latest step was due, and when the next one is.
    float StepStart() const { return stepStart_; }
    float StepEnd() const { return stepEnd_; }

    // An object without a body is static scenery. Objects are destroyed before their environment.
    std::unique_ptr<PhysObject> CreateSphereObject(bool hasBody, float radius);
    std::unique_ptr<PhysObject> CreateBoxObject(bool hasBody, const Vec3& sides);
    /// The surface outlives the object. A null surface gives an object without geoms.
    std::unique_ptr<PhysObject> CreateConvexObject(bool hasBody, const ConvexSurface* surface);

    // Joints and controllers belong to the world, which destroys those that are left when it ends.
    BallJoint* CreateBall() { return world_.CreateBall(); }
    HingeJoint* CreateHinge() { return world_.CreateHinge(); }
    SliderJoint* CreateSlider() { return world_.CreateSlider(); }
    UniversalJoint* CreateUniversal() { return world_.CreateUniversal(); }
    FixedJoint* CreateFixed() { return world_.CreateFixed(); }
    AngularMotorJoint* CreateAngularMotor() { return world_.CreateAngularMotor(); }
    /// Does nothing for null and for a joint that belongs to a joint group.
    void DestroyJoint(ZynJoint* joint) { world_.DestroyJoint(joint); }

    GravityController* CreateController1() { return world_.CreateController1(); }
    SpinController* CreateController2() { return world_.CreateController2(); }
    PoseController* CreateController3() { return world_.CreateController3(); }
    /// Does nothing for null.
    void DestroyController(PhysController* controller) { world_.DestroyController(controller); }

    ZynWorld& World() { return world_; }
    const ZynWorld& World() const { return world_; }
    HashSpace& Space() { return space_; }
    ContactPairList& Pairs() { return pairs_; }
    EventScheduler& Scheduler() { return scheduler_; }
    ScratchAlloc& Scratch() { return scratch_; }

    /// From now on the phases of every step are timed. Null ends that.
    void AttachProfiler(std::unique_ptr<PhysProfiler> profiler);
    PhysProfiler* Profiler() const { return profiler_.get(); }

private:
    friend class StepEvent;

    void BeginStepInterval();
    void Step();
    void FindContacts();

    // Destroyed from the bottom up: the pairs hold joints, and the bodies hold geoms.
    std::unique_ptr<PhysProfiler> profiler_;
    ScratchAlloc scratch_;
    EventScheduler scheduler_;
    HashSpace space_;
    ZynWorld world_;
    ContactPairList pairs_;

    float time_ = 0.0f;
    float dt_ = kDefaultTimeStep;
    float invDt_ = 1.0f / kDefaultTimeStep;
    float stepStart_ = 0.0f;
    float stepEnd_ = kDefaultTimeStep;
    bool dirty_ = false;
};
