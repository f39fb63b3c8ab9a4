#include "netengine/os/clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

#include "platform/os/clock.h"

namespace orv {
namespace {

using namespace std::chrono;

class engine_clock {
public:
    nanoseconds read() {
        const std::lock_guard guard(guard_);
        const nanoseconds previous = std::exchange(lastReading_, platform::MonotonicTime());
        return now_ += std::max(lastReading_ - previous, nanoseconds::zero());
    }

private:
    std::mutex guard_;
    nanoseconds now_ = floor<milliseconds>(system_clock::now().time_since_epoch());
    nanoseconds lastReading_ = platform::MonotonicTime();
};

}  // namespace

int get_time_of_day(time_value* value, int* error) {
    if (value == nullptr) return report(kErrorInvalid, error);
    static engine_clock clock;
    const nanoseconds now = clock.read();
    *value = {.seconds = static_cast<std::uint32_t>(now / 1s),
              .microseconds = static_cast<std::uint32_t>(now % 1s / 1us)};
    return report(0, error);
}

std::uint32_t deadline::now() {
    time_value value;
    get_time_of_day(&value);
    return value.seconds;
}

}  // namespace orv
