#pragma once

namespace content {

/// From 0 to 1, unrelated from one cell to the next and the same on every run.
float CellNoise(int x, int y, int seed = 0);

/// Soft clouds from 0 to 1 that repeat each time `u` or `v` passes 1. The coarsest of the `octaves` has `cells` bumps
/// across, and each further one twice as many at half the height.
float TilingNoise(float u, float v, int cells, int octaves = 1, int seed = 0);

}  // namespace content
