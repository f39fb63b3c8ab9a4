#include "ui2d/screens/fps_meter.h"

#include <algorithm>

void FpsMeter::MeasureFps(std::uint32_t now, int frameRate) {
    constexpr std::uint32_t kSecond = 1000;

    if (now - secondStart_ < kSecond) {
        sum_ += frameRate;
        ++frames_;
    } else {
        secondStart_ = now;
        shown_ = sum_ / frames_;
        total_ += shown_;
        sum_ = frameRate;
        frames_ = 1;
        previous_ = average_;
    }
    average_ = static_cast<int>(static_cast<std::uint32_t>(total_ + shown_) * kSecond / std::max(now - start_, 1u));
}
