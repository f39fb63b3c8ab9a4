// Sliders: between the place of a knob in its track and its value.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ui2d/strings/wide_format.h"
#include "ui2d/window/jor_window.h"
#include "ui2d/window/part_checks.h"
#include "ui2d/window/slider_track.h"

namespace {

void StoreValue(CJORWND_COMPONENT& slider, int value) {
    slider.iValue = value;
    CJORWND_PARTS_TAG* display = slider.pParentParts;
    if (display && RequireCreated(display)) SetFormattedString(display->m_Text, u"%d", value);
}

int WithinRange(const CJORWND_COMPONENT& slider, int value) {
    return std::clamp(value, slider.iMin, std::max(slider.iMin, slider.iMax));
}

/// The range does not bound the sum; only what an int can hold does.
int Plus(int value, int add) {
    constexpr std::int64_t kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::int64_t{value} + add, kLeast, kMost));
}

}  // namespace

void CJorWindow::MoveKnob(CJORWND_COMPONENT& knob, bool updateValue) {
    const JorRect& track = knob.trackRect;
    knob.rect.x = std::min(std::max(knob.rect.x, track.x), track.Right() - knob.rect.width);
    knob.rect.y = std::min(std::max(knob.rect.y, track.y), track.Bottom() - knob.rect.height);
    if (updateValue) StoreValue(knob, SliderTrack(knob).ValueAtKnob());
}

void CJorWindow::SetSliderValue(Part* part, int value, int minimum, int maximum, int add) {
    auto* slider = RequireKind<CJORWND_COMPONENT>(part);
    if (!slider) return;
    if (minimum >= 0) slider->iMin = minimum;
    if (maximum >= 0) slider->iMax = maximum;
    // A step button may carry the value past an end; the next setting brings it back into the range first.
    StoreValue(*slider, Plus(WithinRange(*slider, value >= 0 ? value : slider->iValue), add));
    slider->rect = SliderTrack(*slider).KnobAtValue();
}
