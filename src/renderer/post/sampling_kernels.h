#pragma once

#include <vector>

#include "platform/gfx/types.h"

/// Where the post-process samples around a pixel, in texture coordinates, and what each sample counts for.
/// Sizes are those of the texture that is sampled.

struct SampleKernel {
    std::vector<gfx::Float2> offsets;
    std::vector<gfx::Color> weights;
};

/// The centres of the 2 x 2, or 4 x 4, texels around a texel corner, row by row.
std::vector<gfx::Float2> MakeDownScale2x2Offsets(int width, int height);
std::vector<gfx::Float2> MakeDownScale4x4Offsets(int width, int height);

/// The 13 texels with |x| + |y| <= 2, column by column, under a Gaussian of deviation 1 that sums to `multiplier`.
SampleKernel MakeGaussBlur5x5Kernel(int width, int height, float multiplier);

enum class BloomAxis { Horizontal, Vertical };

/// Texels 0, 1 to 7 and -1 to -7 along an axis of `size` texels. The colour weights are `multiplier` times the
/// normal distribution of that deviation, in texels; every alpha weight is 1.
SampleKernel MakeBloomKernel(int size, BloomAxis axis, float deviation, float multiplier);
