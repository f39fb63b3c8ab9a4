#pragma once

#include <cstdint>

/// The auto-demo's frame rate, in frames a second. Times are readings of the wrapping millisecond clock.
class FpsMeter {
public:
    void Start(std::uint32_t now) { *this = FpsMeter(now); }
    /// Once a frame, with that frame's own rate.
    void MeasureFps(std::uint32_t now, int frameRate);

    /// Over the last whole second.
    int Shown() const { return shown_; }
    /// Since the start,
    int Average() const { return average_; }
    /// and what that was when the last second ended.
    int Previous() const { return previous_; }

    explicit FpsMeter(std::uint32_t start = 0) : start_(start), secondStart_(start) {}

private:
    std::uint32_t start_;
    std::uint32_t secondStart_;
    int sum_ = 0;  ///< Of the rates of this second's frames.
    int frames_ = 1;
    int shown_ = 0;
    int total_ = 0;  ///< Of the rates of all whole seconds.
    int average_ = 0;
    int previous_ = 0;
};
