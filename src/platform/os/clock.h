#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// Time since the process started. Never goes back.
std::chrono::nanoseconds MonotonicTime();

inline double MonotonicSeconds() {
    return std::chrono::duration<double>(MonotonicTime()).count();
}

/// `MonotonicTime` in milliseconds, wrapping at 2^32: compare readings by their unsigned difference.
std::uint32_t TickMilliseconds();

/// Sleeps in real time, whatever a `ManualClock` does.
void SleepMilliseconds(unsigned milliseconds);

/// While one exists, the clocks above stand still in every thread and move only by `Advance`.
class ManualClock {
public:
    /// Takes over at the present reading, or at `start`.
    ManualClock() : ManualClock(MonotonicTime()) {}
    explicit ManualClock(std::chrono::nanoseconds start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(std::chrono::nanoseconds time);
};

}  // namespace platform
