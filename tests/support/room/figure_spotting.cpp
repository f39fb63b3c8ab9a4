#include "support/room/figure_spotting.h"

#include <algorithm>
#include <cmath>

namespace test {
namespace {

bool IsTeal(const gfx::Color& c) {
    return c.g > 0.15f && c.g > 2.5f * c.r && std::abs(c.b - c.g) < 0.25f * c.g;
}

/// The camera sways a little with its figure's breath.
bool HasTealNear(const gfx::Image& picture, int x, int y) {
    constexpr int kSway = 5;
    for (int row = y - kSway; row <= y + kSway; ++row) {
        for (int column = std::max(x - kSway, 0); column <= std::min(x + kSway, picture.width - 1); ++column) {
            if (IsTeal(picture.At(column, row))) return true;
        }
    }
    return false;
}

}  // namespace

int CountNewTeal(Strip strip, const gfx::Image& now, const gfx::Image* before) {
    int count = 0;
    for (int y = now.height / 2; y < now.height * 4 / 5; ++y) {
        for (auto x = static_cast<int>(strip.left * now.width); x < strip.right * now.width; ++x) {
            count += IsTeal(now.At(x, y)) && !(before && HasTealNear(*before, x, y));
        }
    }
    return count;
}

}  // namespace test
