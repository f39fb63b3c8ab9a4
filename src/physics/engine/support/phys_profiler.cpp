#include "physics/engine/support/phys_profiler.h"

#include <algorithm>

void PhysProfiler::Start(PhysTimer timer) {
    At(timer).elapsed = {};
    Resume(timer);
}

void PhysProfiler::Resume(PhysTimer timer) {
    At(timer).start = Clock::now();
    At(timer).running = true;
}

void PhysProfiler::Stop(PhysTimer timer) {
    if (At(timer).running) At(timer).elapsed = {};
    StopAdd(timer);
}

void PhysProfiler::StopAdd(PhysTimer timer) {
    Timer& stopped = At(timer);
    if (stopped.running) stopped.elapsed += Clock::now() - stopped.start;
    stopped.running = false;
}

void PhysProfiler::ResetStepTimers() {
    std::fill_n(timers_.begin(), static_cast<std::size_t>(PhysTimer::LastOfStep) + 1, Timer{});
}
