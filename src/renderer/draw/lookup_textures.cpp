#include "renderer/draw/lookup_textures.h"

#include "core/util/math.h"
#include "platform/gfx/texture_fill.h"
#include "renderer/core/colours.h"

namespace {

constexpr int kCubeEdge = 256;
constexpr int kSpecularRampWidth = 256;
constexpr int kDepthRampWidth = 2048;
constexpr int kWhiteEdge = 32;

AgLookupTextures gTextures;

gfx::Argb PackDirection(const Vec3& unit) {
    const auto channel = [](float value) { return static_cast<gfx::Argb>(127 * (value + 1)); };
    return channel(unit.x) << 16 | channel(unit.y) << 8 | channel(unit.z);
}

gfx::TexturePtr MakeFilled(int width, int height, const std::function<gfx::Color(gfx::Float2, gfx::Float2)>& colourAt) {
    gfx::TexturePtr texture = gfx::Texture::Create(width, height, 1, gfx::Format::A8R8G8B8);
    if (texture) gfx::FillTexture(*texture, colourAt);
    return texture;
}

gfx::Color SpecularRampAt(gfx::Float2 at, gfx::Float2 /*texelSize*/) {
    const float highlight = std::pow(at.x, kSpecularPower);
    return {highlight, highlight, highlight, at.y};
}

gfx::Color WhiteAt(gfx::Float2 /*at*/, gfx::Float2 /*texelSize*/) {
    return {1, 1, 1, 1};
}

gfx::TexturePtr MakeDepthRamp() {
    gfx::TexturePtr ramp = gfx::Texture::Create(kDepthRampWidth, 1, 1, gfx::Format::A8R8G8B8);
    if (!ramp) return nullptr;
    const gfx::WriteLock lock = ramp->Lock();
    for (gfx::Argb i = 0; i < kDepthRampWidth; ++i) lock.As<gfx::Argb>()[i] = (i & 0xFF) << 16 | (i >> 3 & 0xE0) << 8;
    return ramp;
}

}  // namespace

const AgLookupTextures& agLookupTextures() {
    return gTextures;
}

bool agCreateLookupTextures() {
    if (!gTextures.normalisationCube) gTextures.normalisationCube = agMakeNormalisationCube(kCubeEdge, 1);
    if (!gTextures.specularRamp) gTextures.specularRamp = MakeFilled(kSpecularRampWidth, 1, SpecularRampAt);
    gTextures.depthRamp = MakeDepthRamp();
    if (!gTextures.depthRamp) return false;
    if (!gTextures.whiteTexture) gTextures.whiteTexture = MakeFilled(kWhiteEdge, kWhiteEdge, WhiteAt);
    return true;
}

void agReleaseLookupTextures() {
    gTextures = {};
}

gfx::TexturePtr agMakeNormalisationCube(int edge, int levels) {
    gfx::TexturePtr cube = gfx::Texture::CreateCube(edge, levels, gfx::Format::X8R8G8B8);
    if (!cube) return nullptr;

    // The outer texels lie on the cube's edges, so that neighbouring faces agree there.
    const auto along = [edge](int texel) {
        return static_cast<float>(texel) / static_cast<float>(std::max(edge - 1, 1));
    };
    for (const gfx::CubeFace face : gfx::kCubeFaces) {
        const gfx::WriteLock lock = cube->Lock(0, face);
        const std::span<gfx::Argb> texels = lock.As<gfx::Argb>();
        for (int y = 0; y < edge; ++y) {
            for (int x = 0; x < edge; ++x) {
                texels[y * edge + x] =
                    PackDirection(Normalized(gfx::CubeDirection(face, along(x), along(y)).As<Vec3>()));
            }
        }
    }
    return cube;
}
