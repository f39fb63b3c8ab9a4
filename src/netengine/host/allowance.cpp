#include "netengine/host/allowance.h"

#include <algorithm>
#include <utility>

#include "platform/os/clock.h"

namespace orv_qsp {

allowance::allowance(std::size_t burstBytes, std::size_t bytesPerSecond)
    : burst_(static_cast<double>(burstBytes)),
      rate_(static_cast<double>(bytesPerSecond)),
      left_(burst_),
      refilledAt_(platform::MonotonicTime()) {}

bool allowance::spend(std::size_t bytes) {
    const std::chrono::nanoseconds now = platform::MonotonicTime();
    const std::chrono::duration<double> rested = now - std::exchange(refilledAt_, now);
    left_ = std::min(left_ + rate_ * std::max(rested.count(), 0.0), burst_);

    if (static_cast<double>(bytes) > left_) return false;
    left_ -= static_cast<double>(bytes);
    return true;
}

}  // namespace orv_qsp
