#include "ui2d/window/slider_track.h"

#include <algorithm>

SliderTrack::SliderTrack(const CJORWND_COMPONENT& slider)
    : slider_(slider),
      track_(slider.trackRect),
      vertical_(slider.iDirection == SliderDirection::Up || slider.iDirection == SliderDirection::Down),
      backwards_(slider.iDirection == SliderDirection::Up || slider.iDirection == SliderDirection::Left),
      start_(vertical_ ? &JorRect::y : &JorRect::x),
      length_(vertical_ ? &JorRect::height : &JorRect::width) {}

int SliderTrack::ValueAtKnob() const {
    const int offset = slider_.rect.*start_ - track_.*start_;
    const int distance = backwards_ ? Travel() - offset : offset;
    return slider_.iMin + ScaleByRatio(std::max(slider_.iMax - slider_.iMin, 0), distance, Travel());
}

JorRect SliderTrack::KnobAtValue() const {
    JorRect knob = slider_.rect;
    knob.*start_ = StartOf(knob.*length_, DistanceAtValue());
    return knob;
}

JorRect SliderTrack::GaugeBar() const {
    const auto side = vertical_ ? &JorRect::x : &JorRect::y;
    const auto breadth = vertical_ ? &JorRect::width : &JorRect::height;

    JorRect bar;
    bar.*length_ = DistanceAtValue() + slider_.rect.*length_ / 2;
    bar.*start_ = StartOf(bar.*length_, 0);
    bar.*breadth = static_cast<int>(static_cast<float>(track_.*breadth) * slider_.fGaugeWidth);
    bar.*side = track_.*side + (track_.*breadth - bar.*breadth) / 2;
    return bar;
}

// Knob and gauge measure the value from the range's start, as the drag does when it sets the value: taken from 0,
// a range of 100 to 140 would put the value 110 almost three travels down the track, far outside it.
int SliderTrack::DistanceAtValue() const {
    return ScaleByRatio(Travel(), slider_.iValue - slider_.iMin, slider_.iMax - slider_.iMin);
}

int SliderTrack::StartOf(int length, int distance) const {
    return track_.*start_ + (backwards_ ? track_.*length_ - length - distance : distance);
}
