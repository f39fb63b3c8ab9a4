#include "ui2d/virtual_screen/virtual_screen.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kClipMargin = 64;

/// The closed interval of pixels that the clip rectangle and its margin cover on one axis.
struct Bounds {
    int low, high;

    /// Against the half-open span [begin, end).
    bool Meets(int begin, int end) const {
        const auto inSpan = [&](int value) { return begin <= value && value < end; };
        return inSpan(low) || inSpan(high) || (low < begin && high >= end);
    }
};

struct Clip {
    Bounds horizontal, vertical;
};

float gScreenScaleX = 1.0f;
float gScreenScaleY = 1.0f;
std::optional<Clip> gClip;

bool IsOutsideClip(int left, int top, int right, int bottom) {
    return gClip && !(gClip->horizontal.Meets(left, right) && gClip->vertical.Meets(top, bottom));
}

}  // namespace

float GetScreenScaleX() {
    return gScreenScaleX;
}

float GetScreenScaleY() {
    return gScreenScaleY;
}

float SetScreenScaleX(float scale) {
    return gScreenScaleX = scale;
}

float SetScreenScaleY(float scale) {
    return gScreenScaleY = scale;
}

const float* GetScreenScaleXAddress() {
    return &gScreenScaleX;
}

const float* GetScreenScaleYAddress() {
    return &gScreenScaleY;
}

bool SetClipRect(int x, int y, int width, int height) {
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        gClip.reset();
    } else {
        gClip = {{x - kClipMargin, x + width + kClipMargin}, {y - kClipMargin, y + height + kClipMargin}};
    }
    return true;
}

bool IsRectOutsideClip(int x, int y, int width, int height) {
    return IsOutsideClip(x, y, x + width, y + height);
}

bool IsBoxOutsideClip(gfx::Float2 first, gfx::Float2 second) {
    return IsOutsideClip(TruncateToPixel(first.x), TruncateToPixel(first.y), TruncateToPixel(second.x),
                         TruncateToPixel(second.y));
}

int TruncateToPixel(float coordinate) {
    constexpr float kFarAway = 1 << 28;
    return static_cast<int>(coordinate > -kFarAway ? std::min(coordinate, kFarAway) : -kFarAway);
}
