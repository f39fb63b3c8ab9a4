#include "physics/engine/events/event_scheduler.h"

#include "core/util/det_math.h"
#include "physics/engine/zyn_environment.h"

namespace {

constexpr int kInitialQueueCapacity = 16;

}  // namespace

void StepEvent::Fire(ZynEnvironment& environment) {
    environment.BeginStepInterval();
    environment.Scheduler().Rebase(environment.StepStart());
    environment.Step();
    environment.Scheduler().Schedule(*this, environment.StepEnd());
}

EventScheduler::EventScheduler() : queue_(kInitialQueueCapacity) {
    Schedule(stepEvent_, 0.0f);
}

void EventScheduler::Schedule(PhysEvent& event, float time) {
    event.node_ = queue_.Insert(event, time - base_);
}

PhysEvent* EventScheduler::PopFirst() {
    PhysEvent* event = queue_.First();
    if (!event) return nullptr;
    queue_.Remove(queue_.Head());
    event->node_ = EventQueue::kNoNode;
    return event;
}

void EventScheduler::RunUntil(ZynEnvironment& environment, float target) {
    stopped_ = false;
    while (!stopped_ && queue_.First() && target - base_ > queue_.Earliest()) FireFirst(environment);
    environment.SetTime(target);
}

void EventScheduler::RunThrough(ZynEnvironment& environment, const PhysEvent& event, float dt) {
    const det::ScopedFloatMode floatMode;
    bool firedOnce = false;
    while (const PhysEvent* first = queue_.First()) {
        if (first == &event) {
            if (firedOnce) return environment.SetTime(queue_.Earliest() + base_);
            firedOnce = true;
            environment.SetTimeStep(dt);
        }
        FireFirst(environment);
    }
}

void EventScheduler::Rebase(float base) {
    queue_.Rebase(base - base_);
    now_ = 0.0f;
    base_ = base;
}

void EventScheduler::FireFirst(ZynEnvironment& environment) {
    now_ = queue_.Earliest();
    environment.SetTime(now_ + base_);
    PopFirst()->Fire(environment);
}
