#pragma once

#include "renderer/post/glare_defs.h"
#include "renderer/post/sampling_kernels.h"

/// The eight samples of one pass, counted from 0, along one line of the glare's star, for a source of that size.
SampleKernel MakeStreakKernel(const GlareDef& glare, const StarLine& line, int pass, int width, int height);
