#pragma once

#include <string_view>

/// The frame's timing and profiling calls. Main thread only.

/// Keeps the frequency of the fine counter; true on success.
bool TimerGetFrequency();
/// Keeps a reading of the fine counter; false until its frequency was asked for.
bool TimerGetCounter();
void TimerResetMarks();

/// Seconds since the previous call, to the millisecond; the first call counts from the clock's start.
double TimerGetElapsedSec();

/// Marks a step of the frame for a profiler. The shipped programs record nothing.
inline float ProfileMark(std::u16string_view /*label*/) {
    return 0.0f;
}
