#include "content/sky/sky.h"

#include <cmath>

#include "content/formats/dds/dds_writer.h"
#include "content/formats/model/model_builder.h"
#include "content/paint/noise.h"
#include "core/util/geometry.h"

namespace content {
namespace {

constexpr Colour kZenith = Rgb(0x2670D4);
constexpr Colour kMidSky = Rgb(0x66B4F0);
constexpr Colour kCloudShade = Rgb(0xC3D6EE);
constexpr Colour kSunlit = Rgb(0xFFFDF6);

/// The way the light travels: that in which the game casts its shadows unless the settings say otherwise.
constexpr Vec3 kSunlightDirection{0.25f, -0.7f, 0.5f};
constexpr Vec3 kSunlightColour{0.80f, 0.75f, 0.66f};
/// A weak light from the opposite side, level with the ground, keeps whatever stands before the sun from going black.
constexpr Vec3 kFillDirection{-0.45f, -0.05f, -0.9f};
constexpr Vec3 kFillColour{0.36f, 0.39f, 0.45f};

float SunNearness(const Vec3& direction) {
    return -Dot(direction, Normalized(kSunlightDirection));
}

Colour ClearSky(const Vec3& direction) {
    const float height = std::max(direction.y, 0.0f);
    const Colour blue = Mix(kMidSky, kZenith, SmoothStep(0.1f, 0.75f, height));
    const float glow = 0.5f * std::pow(std::max(SunNearness(direction), 0.0f), 40.0f);
    const float disc = SmoothStep(0.9975f, 0.999f, SunNearness(direction));
    return Mix(Mix(blue, kHaze, std::exp(-9 * height)), kSunlit, std::max(glow, disc));
}

/// The clouds lie on a flattened dome, so that they crowd together towards the horizon.
Colour WithClouds(const Colour& sky, const Vec3& direction) {
    const auto density = [&direction](float lift) {
        const float reach = 0.1f / (direction.y + lift + 0.28f);
        return TilingNoise(direction.x * reach, direction.z * reach, 30, 5, 11);
    };
    const float here = density(0);
    const float cover = SmoothStep(0.55f, 0.6f, here - 0.08f * direction.y) * SmoothStep(0.02f, 0.12f, direction.y);
    const float underside = SmoothStep(-0.03f, 0.1f, density(0.02f) - here);
    return Mix(sky, Mix(kSunlit, kCloudShade, underside), 0.95f * cover);
}

Colour WithHills(Colour colour, const Vec3& direction) {
    struct Range {
        int peaks;
        float height;
        float nearness;
    };
    const float bearing = std::atan2(direction.x, direction.z) / (2 * kPi);
    for (const Range& range : {Range{19, 0.11f, 0.3f}, Range{31, 0.06f, 0.55f}}) {
        const float crest = range.height * SmoothStep(0.1f, 0.9f, TilingNoise(bearing, 0, range.peaks, 3, range.peaks));
        const Colour hill = Mix(kHaze, palette::kSlate, range.nearness * (0.55f + 0.45f * direction.y / range.height));
        colour = Mix(colour, hill, SmoothStep(crest + 0.002f, crest - 0.002f, direction.y));
    }
    return colour;
}

/// The light that reaches a surface facing `normal` from the sky and the ground together.
Colour SurroundingLight(const Vec3& normal) {
    const Colour fromAround = Mix(Shaded(palette::kSand, 0.8f), Mix(kMidSky, kHaze, 0.6f), (normal.y + 1) / 2);
    return Mix(fromAround, kSunlit, 0.4f * std::max(SunNearness(normal), 0.0f));
}

Bytes LightModel() {
    ModelBuilder model;
    model.AddDirectionalLight(kSunlightDirection, kSunlightColour);
    model.AddDirectionalLight(kFillDirection, kFillColour);
    return model.Write();
}

}  // namespace

Colour SkyColour(const Vec3& direction) {
    if (direction.y < 0) return Mix(palette::kSand, kHaze, 0.7f * std::exp(14 * direction.y));
    return WithHills(WithClouds(ClearSky(direction), direction), direction);
}

void AddSky(DataSet& data) {
    data["media/texture/sky_001.dds"] = WriteDdsCube(512, SkyColour);
    data["media/texture/sky_001_sh_projection.dds"] = WriteDdsCube(32, SurroundingLight);
    data["media/light.mdx"] = LightModel();
}

}  // namespace content
