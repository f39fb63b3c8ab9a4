#include "content/paint/noise.h"

#include <cmath>
#include <cstdint>

#include "content/paint/colour.h"

namespace content {
namespace {

float SmoothNoise(float x, float y, int period, int seed) {
    const float left = std::floor(x), top = std::floor(y);
    const auto wrapped = [period](float cell) { return (static_cast<int>(cell) % period + period) % period; };
    const auto row = [&](float cellY) {
        return Mix(CellNoise(wrapped(left), wrapped(cellY), seed), CellNoise(wrapped(left + 1), wrapped(cellY), seed),
                   SmoothStep(0, 1, x - left));
    };
    return Mix(row(top), row(top + 1), SmoothStep(0, 1, y - top));
}

}  // namespace

float CellNoise(int x, int y, int seed) {
    std::uint32_t bits = 0x5BD1'77A3;
    for (const int word : {x, y, seed, 0}) {
        bits = (bits + static_cast<std::uint32_t>(word)) * 0x9E37'79B1;
        bits ^= bits >> 15;
    }
    return static_cast<float>(bits >> 16) / 0xFFFF;
}

float TilingNoise(float u, float v, int cells, int octaves, int seed) {
    float sum = 0, heights = 0, height = 1;
    for (int octave = 0; octave < octaves; ++octave, cells *= 2, height /= 2) {
        sum += height * SmoothNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells, seed + octave);
        heights += height;
    }
    return sum / heights;
}

}  // namespace content
