#include "renderer/post/sampling_kernels.h"

#include <cmath>

#include "core/util/geometry.h"

namespace {

float Gaussian(float distanceSquared, float deviation) {
    const float variance = deviation * deviation;
    return std::exp(-distanceSquared / (2 * variance)) / std::sqrt(2 * kPi * variance);
}

std::vector<gfx::Float2> MakeBlockOffsets(int side, int width, int height) {
    const float middle = (side - 1) / 2.0f;
    std::vector<gfx::Float2> offsets;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) offsets.push_back({(x - middle) / width, (y - middle) / height});
    }
    return offsets;
}

}  // namespace

std::vector<gfx::Float2> MakeDownScale2x2Offsets(int width, int height) {
    return MakeBlockOffsets(2, width, height);
}

std::vector<gfx::Float2> MakeDownScale4x4Offsets(int width, int height) {
    return MakeBlockOffsets(4, width, height);
}

SampleKernel MakeGaussBlur5x5Kernel(int width, int height, float multiplier) {
    constexpr int kReach = 2;
    SampleKernel kernel;
    std::vector<float> weights;
    float sum = 0;
    for (int x = -kReach; x <= kReach; ++x) {
        for (int y = -kReach; y <= kReach; ++y) {
            if (std::abs(x) + std::abs(y) > kReach) continue;
            kernel.offsets.push_back({static_cast<float>(x) / width, static_cast<float>(y) / height});
            sum += weights.emplace_back(Gaussian(x * x + y * y, 1));
        }
    }
    for (const float weight : weights) {
        const float share = weight / sum * multiplier;
        kernel.weights.push_back({share, share, share, share});
    }
    return kernel;
}

SampleKernel MakeBloomKernel(int size, BloomAxis axis, float deviation, float multiplier) {
    constexpr int kReach = 7;
    SampleKernel kernel;
    const auto addTexel = [&](int texel) {
        const float offset = static_cast<float>(texel) / size, weight = multiplier * Gaussian(texel * texel, deviation);
        kernel.offsets.push_back(axis == BloomAxis::Horizontal ? gfx::Float2{offset, 0} : gfx::Float2{0, offset});
        kernel.weights.push_back({weight, weight, weight, 1});
    };
    for (int texel = 0; texel <= kReach; ++texel) addTexel(texel);
    for (int texel = 1; texel <= kReach; ++texel) addTexel(-texel);
    return kernel;
}
