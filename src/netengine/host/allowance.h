#pragma once

#include <chrono>
#include <cstddef>

namespace orv_qsp {

/// How much one peer may send: a burst at once, and after that a steady rate.
class allowance {
public:
    allowance(std::size_t burstBytes, std::size_t bytesPerSecond);

    /// False, and nothing is taken, when less than that is left.
    bool spend(std::size_t bytes);

private:
    double burst_;
    double rate_;
    double left_;
    std::chrono::nanoseconds refilledAt_;
};

}  // namespace orv_qsp
