#include "core/util/timing.h"

#include <utility>

#include "platform/os/clock.h"

namespace {

struct Timers {
    std::int64_t frequency = 0;
    std::int64_t counter = 0;
    std::uint32_t mark = 0;
    std::uint32_t lastTick = 0;
} gTimers;

}  // namespace

bool TimerGetFrequency() {
    gTimers.frequency = std::nano::den;
    return true;
}

bool TimerGetCounter() {
    if (gTimers.frequency == 0) return false;
    gTimers.counter = platform::MonotonicTime().count();
    return true;
}

void TimerResetMarks() {
    gTimers.mark = 0;
}

double TimerGetElapsedSec() {
    const std::uint32_t now = platform::TickMilliseconds();
    return (now - std::exchange(gTimers.lastTick, now)) * 0.001;
}
