#include "renderer/draw/pass_state.h"
#include "renderer/draw/quad_scene.h"
#include "renderer/sky/half_float.h"
#include "renderer/textures/texture_loader.h"
#include "support/temp_dir.h"

using test::CubeMapFile;

namespace {

/// Its colour is its direction, moved into 0..1.
gfx::Color DirectionColour(const Vec3& d) {
    return {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y, 0.5f + 0.5f * d.z, 1};
}

std::vector<std::uint8_t> PlainCube(const gfx::Color& colour) {
    return CubeMapFile(2, [colour](const Vec3&) { return colour; });
}

TEST(Sky, EachFaceAppearsUprightInItsOwnDirectionWhereverTheCameraIs) {
    for (const bool hdrMode : {false, true}) {
        test::RenderStage stage({.hdrMode = hdrMode});
        agSetSkyMap(3, CubeMapFile(32, DirectionColour), PlainCube({}));
        for (const Mat4& turn : {Mat4::Identity(), Mat4::RotationY(kPi / 2), Mat4::RotationY(kPi),
                                 Mat4::RotationY(-kPi / 2), Mat4::RotationX(kPi / 2), Mat4::RotationX(-kPi / 2)}) {
            agSetViewMatrix(InverseRigid(turn * Mat4::Translation({50, -20, 7})));
            const gfx::Image image = stage.Render();
            for (const auto& [x, y] : {std::pair{32, 32}, {8, 8}, {56, 16}, {16, 56}, {56, 56}}) {
                const Vec3 ray = TransformDirection(Normalized({x / 32.0f - 1, 1 - y / 32.0f, 1}), turn);
                const gfx::Image expected{1, 1, {DirectionColour(ray)}};
                EXPECT_TRUE(test::PixelIs(image, x, y, expected.ArgbAt(0, 0) & 0xFFFFFF, 3));
            }
        }
    }
}

TEST(Sky, SlotsShareThePictureByWeightAndHideNothing) {
    test::RenderStage stage({});
    agSetGlobalVec3B(Grey(1));
    const std::array<gfx::Color, 3> colours{{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}};
    const std::array<float, 3> weights{0.1f, 0.3f, 0};
    for (int slot = 0; slot < 3; ++slot) {
        agSetSkyMap(slot, PlainCube(colours[slot]), PlainCube({0, 0, 0, 1}));
        agSetSkyMapWeight(slot, weights[slot]);
    }
    stage.Add(test::QuadModel(20), Mat4::Translation({0, 0, 40}));

    const gfx::Image image = stage.Render();
    EXPECT_TRUE(test::PixelIs(image, 4, 4, 0x3FBF00));
    EXPECT_TRUE(CentreIs(image, 0));
}

TEST(Sky, LightsSurfacesByTheirNormalWhileItIsEnabled) {
    for (const bool bumpMapped : {false, true}) {
        test::RenderStage stage({});
        stage.AddTexture("flat.png", {0.5f, 0.5f, 0.5f, 1});
        AgModelImage quad = test::QuadModel();
        if (bumpMapped) test::AddLayer(quad, AgLayerKind::Bump, "flat.png");
        stage.Add(quad, Mat4::RotationX(kPi / 6) * kAhead);
        // The diffuse cube is made from it, and so smooth a sky comes through the blur as it is.
        agSetSkyMap(0, CubeMapFile(32, DirectionColour));
        agSetSkyMapWeight(0, 0.5f);

        EXPECT_TRUE(CentreIs(stage.Render(), 0x406009)) << "half the colour of (0, 0.5, -0.866)";
        agSetSkyMapEnabled(0, false);
        EXPECT_TRUE(CentreIs(stage.Render(), 0));
    }
}

TEST(Sky, AFileIsFoundInTheTexturePathAndKeepsItsRangeUpTo32) {
    test::RenderStage stage({.hdrMode = true});
    stage.Device().SetRenderTarget(gfx::Texture::CreateTarget(64, 64, gfx::Format::A16B16G16R16F));
    const TempDir folder;
    folder.Write("sun.dds", PlainCube({100, 20, 0.5f, 1}));
    agSetTexturePath(folder.Path().string() + "/");

    agSetSkyMap(0, "elsewhere\\sun.dds", "sun.dds");
    const gfx::Color sky = stage.Render().At(32, 32);
    EXPECT_NEAR(sky.r, 32, 0.05);
    EXPECT_NEAR(sky.g, 20, 0.05);

    agSetSkyMap(0, "missing.dds");
    EXPECT_EQ(agPassState().skyMaps[0].reflectionCube, nullptr);
    stage.Add(test::QuadModel(), kAhead);
    EXPECT_TRUE(CentreIs(stage.Render(), 0)) << "a slot without cubes gives no light";
}

// An eight-bit cube has lost what is brighter than white, so its diffuse light is read again at high range, but only
// from a file where it is named, not from one that was found in the texture path.
TEST(Sky, DiffuseLightOfAnEightBitCubeIsReadAgainOnlyWhereTheFileIsNamed) {
    test::RenderStage stage({});
    const auto skyAbove = [](float brightness) {
        return CubeMapFile(8, [brightness](const Vec3& d) {
            const bool upFace = d.y > std::abs(d.x) && d.y > std::abs(d.z);
            return upFace ? gfx::Color{brightness, brightness, brightness, 1} : gfx::Color{0, 0, 0, 1};
        });
    };
    const TempDir folder;
    const std::filesystem::path named = folder.Write("bright.dds", skyAbove(8));
    agSetTexturePath(folder.Path().string() + "/");
    agSetSkyMap(0, "elsewhere\\bright.dds");
    agSetSkyMap(1, skyAbove(1));
    agSetSkyMap(2, named.c_str());

    // The sum of the colours of all its texels.
    const auto lightOf = [](int slot) {
        using Texel = std::array<std::uint8_t, 4>;
        double sum = 0;
        for (const gfx::CubeFace face : gfx::kCubeFaces) {
            for (const Texel& texel : agPassState().skyMaps[slot].diffuseCube->Read(0, face).As<Texel>()) {
                sum += texel[0] + texel[1] + texel[2];
            }
        }
        return sum;
    };
    ASSERT_EQ(agPassState().skyMaps[0].reflectionCube->GetFormat(), gfx::Format::A8R8G8B8);
    EXPECT_NEAR(lightOf(0), lightOf(1), lightOf(1) * 0.01) << "from the eight bits, as bright as white";
    EXPECT_GT(lightOf(2), lightOf(1) * 3) << "read again, eight times as bright";
}

TEST(HalfFloat, EveryCodeSurvivesDecodingAndEncoding) {
    EXPECT_EQ(agFloatToHalf(32), 0x5000);
    EXPECT_EQ(agHalfToFloat(0x3C00), 1);
    EXPECT_EQ(agHalfToFloat(0xC100), -2.5f);
    for (int half = 0; half <= 0xFFFF; ++half) ASSERT_EQ(agFloatToHalf(agHalfToFloat(half)), half);
}

}  // namespace
