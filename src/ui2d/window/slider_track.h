#pragma once

#include <cstdint>

#include "ui2d/window/jor_component.h"

/// `value` x `numerator` / `denominator`, rounded towards zero; 0 when there is nothing to divide by.
constexpr int ScaleByRatio(int value, int numerator, int denominator) {
    return denominator == 0 ? 0 : static_cast<int>(std::int64_t{value} * numerator / denominator);
}

/// The geometry of a slider, in the coordinates of its window.
///
/// The knob has come the share (value - min) / (max - min) of its travel, the track's length less its own.
class SliderTrack {
public:
    explicit SliderTrack(const CJORWND_COMPONENT& slider);

    int ValueAtKnob() const;
    JorRect KnobAtValue() const;
    /// From where the values begin to the middle of the knob.
    JorRect GaugeBar() const;

private:
    int Travel() const { return track_.*length_ - slider_.rect.*length_; }
    int DistanceAtValue() const;
    /// Where something of a length starts, when it is a distance from the end at which the values begin.
    int StartOf(int length, int distance) const;

    const CJORWND_COMPONENT& slider_;
    const JorRect& track_;
    const bool vertical_, backwards_;
    /// The fields of a rectangle that lie along the track.
    int JorRect::*const start_;
    int JorRect::*const length_;
};
