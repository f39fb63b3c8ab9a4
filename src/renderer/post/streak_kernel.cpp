#include "renderer/post/streak_kernel.h"

#include "core/util/geometry.h"
#include "core/util/math.h"
#include "renderer/core/colours.h"

namespace {

constexpr Vec4 kNeutralColour{0.63f, 0.63f, 0.63f, 0};
constexpr float kColourSteps = 3;
/// A sample this far away, in texture coordinates, would only find the clamped edge.
constexpr float kLongestOffset = 0.9f;

/// The last pass, which reaches furthest, has most colour; two passes before it there is none.
Vec4 StreakColour(int passesToGo, int sample, float aberration) {
    const Vec4 fringe = Mix(ChromaticColours()[sample], kNeutralColour, (passesToGo + 1) / kColourSteps);
    return Mix(kNeutralColour, fringe, aberration);
}

/// The power of the attenuation for each texel, such that a streak spans the same share of a picture of any size.
float AttenuationPerTexel(int width, int height) {
    return (std::atan(kPi / 8) + 0.1f) * 280 / (width + height) * 1.2f;
}

}  // namespace

SampleKernel MakeStreakKernel(const GlareDef& glare, const StarLine& line, int pass, int width, int height) {
    const float angle = glare.starInclination + glare.star.inclination + line.lineAngle;
    const float spacing = std::pow(static_cast<float>(kStreakSampleCount), static_cast<float>(pass));
    const float stepU = std::sin(angle) / width * line.sampleLength * spacing;
    const float stepV = std::cos(angle) / height * line.sampleLength * spacing;
    const float powerPerSample = AttenuationPerTexel(width, height) * spacing;

    SampleKernel kernel{std::vector<gfx::Float2>(kStreakSampleCount), std::vector<gfx::Color>(kStreakSampleCount)};
    for (int i = 0; i < kStreakSampleCount; ++i) {
        const gfx::Float2 offset{stepU * i, stepV * i};
        if (std::abs(offset.x) >= kLongestOffset || std::abs(offset.y) >= kLongestOffset) continue;
        const float strength = std::pow(line.attenuation, powerPerSample * i) * (pass + 1) * 0.5f;
        const Vec4 weight = StreakColour(line.passes - 1 - pass, i, glare.chromaticAberration) * strength;
        kernel.offsets[i] = offset;
        kernel.weights[i] = ToColor(weight);
    }
    return kernel;
}
