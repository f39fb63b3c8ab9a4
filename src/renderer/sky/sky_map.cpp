#include "renderer/sky/sky_map.h"

#include <algorithm>

#include "core/util/pel_file_mng.h"
#include "platform/gfx/spherical_harmonics.h"
#include "platform/gfx/texture_fill.h"
#include "platform/gfx/transforms.h"
#include "renderer/sky/half_float.h"
#include "renderer/textures/image_file.h"
#include "renderer/textures/texture_loader.h"

namespace {

constexpr int kCubeEdge = 512;
constexpr int kDiffuseCubeEdge = 256;
constexpr float kBrightestColour = 32;
constexpr gfx::Format kHighRange = gfx::Format::A16B16G16R16F;

gfx::Format gCubeFormat = kHighRange;

gfx::TexturePtr DecodeFile(std::string_view path, gfx::Format format) {
    const std::optional<Bytes> file = PelLoadFile(path);
    return file ? agDecodeCubeTexture(*file, kCubeEdge, format) : nullptr;
}

gfx::TexturePtr DecodeAsNamed(const AgSkyImage& image, gfx::Format format) {
    return image.bytes.empty() ? DecodeFile(image.name, format) : agDecodeCubeTexture(image.bytes, kCubeEdge, format);
}

/// A file that is not where it is named is looked for by its name alone in the texture path.
gfx::TexturePtr Decode(const AgSkyImage& image, gfx::Format format) {
    gfx::TexturePtr cube = DecodeAsNamed(image, format);
    if (cube || !image.bytes.empty()) return cube;
    return DecodeFile(agGetTexturePath() + agStripDirectory(image.name), format);
}

void ClampHighRange(gfx::Texture& cube) {
    using Texel = std::array<std::uint16_t, 4>;
    for (const gfx::CubeFace face : gfx::kCubeFaces) {
        const gfx::WriteLock lock = cube.Lock(0, face);
        for (Texel& texel : lock.As<Texel>()) {
            for (std::uint16_t& channel : std::span(texel).first<3>()) {
                if (agHalfToFloat(channel) > kBrightestColour) channel = agFloatToHalf(kBrightestColour);
            }
        }
    }
}

/// The sum is kept from going negative after every term, not only at the end.
gfx::Color agFillDiffuseTexel(gfx::Float3 direction, const gfx::ShColor& light) {
    const gfx::ShVector basis = gfx::EvaluateShBasis(gfx::Normalize(direction));
    gfx::Color sum{0, 0, 0, 1};
    for (std::size_t i = 0; i < basis.size(); ++i) {
        sum.r = std::max(0.0f, sum.r + light.red[i] * basis[i]);
        sum.g = std::max(0.0f, sum.g + light.green[i] * basis[i]);
        sum.b = std::max(0.0f, sum.b + light.blue[i] * basis[i]);
    }
    return sum;
}

}  // namespace

void agClearSkyMapSlot(AgSkyMap& slot) {
    slot = {};
}

void agInitSkyMapSlot(AgSkyMap& slot, AgSkyImage cube, AgSkyImage diffuse) {
    slot.enabled = !cube.Empty();
    slot.weight = slot.enabled ? 1 : 0;
    slot.cubeImage = std::move(cube);
    slot.diffuseImage = slot.enabled ? std::move(diffuse) : AgSkyImage{};
}

void agCreateSkyMapCubes(AgSkyMap& slot) {
    if (slot.cubeImage.Empty()) return;
    slot.reflectionCube = agLoadSkyCube(slot.cubeImage);
    slot.diffuseCube = slot.diffuseImage.Empty() ? agMakeDiffuseCube(slot.reflectionCube, slot.cubeImage)
                                                 : agLoadSkyCube(slot.diffuseImage);
}

void agReleaseSkyMapCubes(AgSkyMap& slot) {
    slot.reflectionCube = nullptr;
    slot.diffuseCube = nullptr;
}

void agSetSkyCubeFormat(bool highRange) {
    gCubeFormat = highRange ? kHighRange : gfx::Format::A8R8G8B8;
}

gfx::TexturePtr agLoadSkyCube(const AgSkyImage& image) {
    gfx::TexturePtr cube = Decode(image, gCubeFormat);
    if (cube && cube->GetFormat() == kHighRange) ClampHighRange(*cube);
    return cube;
}

gfx::TexturePtr agMakeDiffuseCube(const gfx::TexturePtr& reflectionCube, const AgSkyImage& image) {
    if (!reflectionCube) return nullptr;
    // Eight bits have lost the bright spots that give most of the light. Only a file where it is named is read again;
    // one that came from the texture path gives its light from the eight bits.
    const gfx::TexturePtr reloaded =
        reflectionCube->GetFormat() == kHighRange ? nullptr : DecodeAsNamed(image, kHighRange);
    const gfx::ShColor light = gfx::ProjectCubeOntoSh(reloaded ? *reloaded : *reflectionCube);

    gfx::TexturePtr cube = gfx::Texture::CreateCube(kDiffuseCubeEdge, 1, gCubeFormat);
    if (!cube) return nullptr;
    gfx::FillCubeTexture(*cube, [&light](gfx::Float3 direction) { return agFillDiffuseTexel(direction, light); });
    return cube;
}
