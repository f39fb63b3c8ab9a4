#pragma once

namespace content {

/// One of the sizes in which the game writes numbers, in pixels.
struct DigitSize {
    const char* name;
    int width;
    int height;
    int gap;             ///< What the game leaves between the two figures of a pair.
    float figureHeight;  ///< Of the figure in the middle of the picture, without its edge.
    float edge;
};

inline constexpr DigitSize kSmallDigits{"S", 16, 32, 1, 17.5f, 1.6f};
inline constexpr DigitSize kMediumDigits{"M", 32, 32, 0, 26, 2};
inline constexpr DigitSize kLargeDigits{"L", 32, 64, 4, 36, 2.8f};
inline constexpr DigitSize kHugeDigits{"LL", 64, 64, 0, 46, 4};

}  // namespace content
