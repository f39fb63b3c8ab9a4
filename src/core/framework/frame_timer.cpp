#include "core/framework/frame_timer.h"

#include <optional>
#include <utility>

#include "platform/os/clock.h"

namespace {

using namespace std::chrono_literals;
using Time = std::chrono::nanoseconds;

Time gBase = 0s;
Time gLastAsked = 0s;
std::optional<Time> gStoppedAt = 0s;

float Seconds(Time time) {
    return static_cast<float>(std::chrono::duration<double>(time).count());
}

}  // namespace

float FrameTimer(TimerCommand command) {
    const Time clock = platform::MonotonicTime();
    const Time now = gStoppedAt.value_or(clock);
    switch (command) {
        case TimerCommand::Reset:
            gBase = gLastAsked = clock;
            gStoppedAt.reset();
            return 0.0f;
        case TimerCommand::Start:
            gBase += clock - now;
            gLastAsked = clock;
            gStoppedAt.reset();
            return 0.0f;
        case TimerCommand::Stop:
            if (!gStoppedAt) gStoppedAt = gLastAsked = clock;
            return 0.0f;
        case TimerCommand::Advance:
            if (gStoppedAt) *gStoppedAt += 100ms;
            return 0.0f;
        case TimerCommand::AbsoluteTime: return Seconds(clock);
        case TimerCommand::AppTime: return Seconds(now - gBase);
        case TimerCommand::ElapsedTime: return Seconds(now - std::exchange(gLastAsked, now));
    }
    return -1.0f;
}
