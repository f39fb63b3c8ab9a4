#pragma once

#include "platform/gfx/image.h"

/// Finding players' figures in a picture of the real game, by the teal of their suits.
namespace test {

/// An upright strip of the screen, in shares of its width.
struct Strip {
    double left, right;
};
constexpr Strip kLeft{0.0, 0.4}, kMiddle{0.45, 0.55}, kRight{0.6, 1.0};

/// In pixels of its suit.
constexpr int kFigure = 60;
constexpr int kNoFigure = 15;

/// The pixels below the sky that have the teal of a player's suit, where there was none `before`.
int CountNewTeal(Strip strip, const gfx::Image& now, const gfx::Image* before = nullptr);

}  // namespace test
