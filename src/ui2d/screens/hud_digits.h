#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>

#include "ui2d/screens/pel_number_mng.h"
#include "ui2d/screens/pel_object.h"

/// Puts numbers on the marker nodes of a screen's picture. A number of which a marker is missing is not drawn.
class HudDigits {
public:
    HudDigits() { numbers_.LoadDigits(); }

    /// Markers are looked up once; call this when another picture is to be drawn on.
    void ForgetMarkers() { markers_.clear(); }

    /// The last figure of `count`.
    void DrawRestDigit(const CPelObject& picture, int count);
    /// Minutes, seconds and hundredths, in size S or L.
    void DrawTimeDigits(const CPelObject& picture, DigitSize size, std::uint32_t milliseconds);
    /// Size S is the running demo's, with three figures; size L is its result's, with two. The last rate has three.
    void DrawFpsDigits(const CPelObject& picture, DigitSize size, int rate, int lastRate);
    /// At most 99, near the top of the screen.
    void DrawTwoDigits(int value);

    /// Once a frame, behind the above.
    void DrawQueued() { numbers_.DrawQueued(); }

private:
    struct Field {
        std::string_view marker;
        int value;
    };

    /// Looks up what is not known yet; false when a marker is missing.
    bool FindMarkers(const CPelObject& picture, std::initializer_list<Field> fields);
    bool QueueFigures(const CPelObject& picture, DigitSize size, std::initializer_list<Field> fields);

    CPelNumberMng numbers_;
    std::map<std::string_view, platform::Point> markers_;  ///< In virtual-screen units.
};
