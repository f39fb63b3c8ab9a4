#pragma once

#include <gmock/gmock.h>

#include "support/fatal_stop_log.h"
#include "support/gfx/pictures.h"
#include "support/window_kit/window_kit_rig.h"

inline void PrintTo(const JorPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const JorRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

/// Fails a test in which there is a fatal stop that it did not take.
class WindowKitTest : public testing::Test, public test::WindowKitRig {
protected:
    static constexpr gfx::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0.2f, 0.3f, 0.8f, 1};

    void TearDown() override { EXPECT_THAT(TakeStops(), testing::IsEmpty()); }

    /// The fatal stops since the last call.
    std::vector<std::string> TakeStops() {
        std::vector<std::string> messages = stops_->Messages();
        stops_.emplace();
        return messages;
    }
    static auto OneStop(const char* text) { return testing::ElementsAre(testing::HasSubstr(text)); }

    static JorRect Rect(int x, int y, int width, int height) { return {x, y, 0, width, height}; }
    static JorRect FrameOf(CJorWindow& window) { return window.GetScreenRect(*window.GetFrame()); }
    static JorPoint CentreOf(const CJorWindow& window, const Part* part) {
        return window.GetScreenRect(*part).Centre();
    }

private:
    std::optional<FatalStopLog> stops_{std::in_place};
};
