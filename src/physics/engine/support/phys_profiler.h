#pragma once

#include <array>
#include <chrono>
#include <cstddef>

/// The phases of a step. The first of each block spans the others.
enum class PhysTimer : int {
    Step = 0,
    PairPasses = 1,  ///< PreStep and PostStep together.
    PreStep = 2,
    PostStep = 3,

    Collision = 4,
    SpaceUpdate = 5,
    GeomBounds = 6,
    PairSearch = 7,
    NarrowPhase = 8,
    ConvexBoundingTest = 9,
    ConvexCandidateFaces = 10,
    ConvexFacePairs = 11,
    ConvexClusters = 12,
    ConvexOutput = 13,
    SpaceFinish = 14,

    BodyStep = 15,
    GroupSplits = 16,
    GroupSteps = 17,
    RestTests = 18,
    Controllers = 19,
    IslandSteps = 20,
    RowCounts = 21,
    RowOffsets = 22,
    SolverArrays = 23,
    WorldInvInertia = 24,
    Jacobians = 25,
    WeightedJacobian = 26,
    SystemMatrix = 27,
    RightHandSide = 28,
    LcpSolve = 29,
    ForceApplication = 30,
    BodyIntegration = 31,

    LastOfStep = 40,  ///< The timers up to this one start from zero in every step.
};

/// Stopwatches for the phases of the latest step of one world.
class PhysProfiler {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kTimerCount = 49;

    /// Starts the timer from zero.
    void Start(PhysTimer timer);
    /// Starts the timer and keeps what it has measured so far.
    void Resume(PhysTimer timer);
    /// Stops a running timer; its reading becomes the time since it was started.
    void Stop(PhysTimer timer);
    /// Stops a running timer and adds the time since it was started to its reading.
    void StopAdd(PhysTimer timer);

    void ResetStepTimers();

    Clock::duration Elapsed(PhysTimer timer) const { return timers_[static_cast<std::size_t>(timer)].elapsed; }

private:
    struct Timer {
        Clock::time_point start{};
        Clock::duration elapsed{};
        bool running = false;
    };

    Timer& At(PhysTimer timer) { return timers_[static_cast<std::size_t>(timer)]; }

    std::array<Timer, kTimerCount> timers_{};
};

/// Adds the time until the end of the scope to one timer. Does nothing without a profiler.
class ProfileScope {
public:
    ProfileScope(PhysProfiler* profiler, PhysTimer timer) : profiler_(profiler), timer_(timer) {
        if (profiler_) profiler_->Resume(timer_);
    }
    ~ProfileScope() {
        if (profiler_) profiler_->StopAdd(timer_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    /// Ends the phase that is being timed and begins the next.
    void Next(PhysTimer timer) {
        if (!profiler_) return;
        profiler_->StopAdd(timer_);
        timer_ = timer;
        profiler_->Resume(timer_);
    }

private:
    PhysProfiler* profiler_;
    PhysTimer timer_;
};
