#pragma once

#include <cstdint>

#include "netengine/os/error.h"

namespace orv {

struct time_value {
    std::uint32_t seconds = 0;
    std::uint32_t microseconds = 0;  ///< Below 1,000,000.
};

/// The engine clock: it starts at the wall-clock time of its first use and never steps back. Any thread may read it.
int get_time_of_day(time_value* value, int* error = nullptr);

/// A moment on the engine clock, in whole seconds.
class deadline {
public:
    explicit deadline(std::uint32_t secondsFromNow) : second_(now() + secondsFromNow) {}

    bool passed() const { return now() > second_; }

private:
    static std::uint32_t now();

    std::uint32_t second_;
};

}  // namespace orv
