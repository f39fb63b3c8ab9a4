#pragma once

#include "physics/engine/events/event_queue.h"

class ZynEnvironment;

/// Something that happens in a world at a given time. Whoever schedules an event keeps it alive until it has fired.
class PhysEvent {
public:
    virtual ~PhysEvent() = default;

    virtual void Fire(ZynEnvironment& environment) = 0;

    bool IsQueued() const { return node_ != EventQueue::kNoNode; }

private:
    friend class EventScheduler;

    EventQueue::NodeIndex node_ = EventQueue::kNoNode;
};

/// Steps the world and schedules itself again one time step later.
class StepEvent final : public PhysEvent {
public:
    void Fire(ZynEnvironment& environment) override;
};

/// Moves a world's clock and fires the events that fall due, the first being the world's step at time 0.
///
/// Times are in seconds. The queue's keys count from the start of the latest step, which keeps them precise however
/// long the world has run.
class EventScheduler {
public:
    EventScheduler();
    EventScheduler(const EventScheduler&) = delete;
    EventScheduler& operator=(const EventScheduler&) = delete;

    /// The event must not be queued already.
    void Schedule(PhysEvent& event, float time);
    /// Takes the earliest event out of the queue without firing it. Null if there is none.
    PhysEvent* PopFirst();

    /// Fires the events that are due strictly before `target`, then sets the clock to it.
    void RunUntil(ZynEnvironment& environment, float target);
    /// Fires events until `event` comes up for the second time. Its first firing sees the time step `dt`.
    void RunThrough(ZynEnvironment& environment, const PhysEvent& event, float dt);
    /// Called by an event: the `RunUntil` that fired it fires no further ones.
    void Stop() { stopped_ = true; }

    /// Counts the keys from `base` from now on.
    void Rebase(float base);

    const StepEvent& GetStepEvent() const { return stepEvent_; }
    float Base() const { return base_; }
    /// The key of the event that fired last.
    float Now() const { return now_; }

private:
    void FireFirst(ZynEnvironment& environment);

    EventQueue queue_;
    StepEvent stepEvent_;
    float now_ = 0.0f;
    float base_ = 0.0f;
    bool stopped_ = false;
};
