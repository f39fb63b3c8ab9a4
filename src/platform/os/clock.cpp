#include "platform/os/clock.h"

#include <atomic>
#include <thread>

namespace platform {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

constexpr nanoseconds::rep kNotDriven = -1;
std::atomic<nanoseconds::rep> gManualTime{kNotDriven};

steady_clock::time_point ProcessStart() {
    static const steady_clock::time_point start = steady_clock::now();
    return start;
}

[[maybe_unused]] const steady_clock::time_point gStartTakenBeforeMain = ProcessStart();

}  // namespace

nanoseconds MonotonicTime() {
    if (const auto manual = gManualTime.load(); manual != kNotDriven) return nanoseconds(manual);
    const auto start = ProcessStart();
    return steady_clock::now() - start;
}

std::uint32_t TickMilliseconds() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(MonotonicTime()).count());
}

void SleepMilliseconds(unsigned milliseconds) {
    if (milliseconds == 0) return std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ManualClock::ManualClock(nanoseconds start) {
    gManualTime = start.count();
}

ManualClock::~ManualClock() {
    gManualTime = kNotDriven;
}

void ManualClock::Advance(nanoseconds time) {
    gManualTime += time.count();
}

}  // namespace platform
