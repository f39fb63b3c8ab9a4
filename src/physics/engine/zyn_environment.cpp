#include "physics/engine/zyn_environment.h"

#include <utility>

#include "core/util/det_math.h"
#include "physics/engine/contacts/world_contact_callback.h"

ZynEnvironment::ZynEnvironment() : world_(scratch_), pairs_(scratch_) {
    scratch_.Init();
    gCurrentScratch = &scratch_;
}

ZynEnvironment::~ZynEnvironment() {
    if (gCurrentScratch == &scratch_) gCurrentScratch = nullptr;
}

void ZynEnvironment::Advance(float elapsed) {
    const det::ScopedFloatMode floatMode;
    scheduler_.RunUntil(*this, time_ + (elapsed > dt_ ? dt_ : elapsed));
}

void ZynEnvironment::Rebuild() {
    world_.RebuildGroups();
    space_.SortBySerial();
}

void ZynEnvironment::SetTimeStep(float dt) {
    dt_ = dt;
    invDt_ = 1.0f / dt;
}

std::unique_ptr<PhysObject> ZynEnvironment::CreateSphereObject(bool hasBody, float radius) {
    auto object = std::make_unique<PhysObject>(*this, PhysObjectKind::Sphere, hasBody);
    object->BuildSphere(radius);
    return object;
}

std::unique_ptr<PhysObject> ZynEnvironment::CreateBoxObject(bool hasBody, const Vec3& sides) {
    auto object = std::make_unique<PhysObject>(*this, PhysObjectKind::Box, hasBody);
    object->BuildBox(sides);
    return object;
}

std::unique_ptr<PhysObject> ZynEnvironment::CreateConvexObject(bool hasBody, const ConvexSurface* surface) {
    auto object = std::make_unique<PhysObject>(*this, PhysObjectKind::Convex, hasBody);
    object->BuildConvex(surface);
    return object;
}

void ZynEnvironment::AttachProfiler(std::unique_ptr<PhysProfiler> profiler) {
    profiler_ = std::move(profiler);
    world_.SetProfiler(Profiler());
    space_.SetProfiler(Profiler());
}

void ZynEnvironment::BeginStepInterval() {
    stepStart_ = time_;
    stepEnd_ = time_ + dt_;
}

void ZynEnvironment::Step() {
    if (std::exchange(dirty_, false)) Rebuild();
    if (profiler_) profiler_->ResetStepTimers();
    const ProfileScope wholeStep(Profiler(), PhysTimer::Step);

    gCurrentScratch = &scratch_;
    FindContacts();

    const ProfileScope bodyStep(Profiler(), PhysTimer::BodyStep);
    world_.Step(dt_);
}

void ZynEnvironment::FindContacts() {
    const auto runPairPass = [this](PhysTimer timer, void (ContactPairList::*pass)()) {
        const ProfileScope bothPasses(Profiler(), PhysTimer::PairPasses);
        const ProfileScope thisPass(Profiler(), timer);
        (pairs_.*pass)();
    };

    runPairPass(PhysTimer::PreStep, &ContactPairList::PreStep);
    {
        const ProfileScope collision(Profiler(), PhysTimer::Collision);
        WorldContactCallback callback(world_, pairs_);
        space_.CollideAll(callback);
    }
    runPairPass(PhysTimer::PostStep, &ContactPairList::PostStep);
}
