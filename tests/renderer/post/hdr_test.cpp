#include "core/util/geometry.h"
#include "renderer/post/hdr_pipeline.h"
#include "renderer/post/painting.h"
#include "renderer/post/streak_kernel.h"
#include "support/gfx/pictures.h"
#include "support/renderer/renderer_fixture.h"

namespace {

TEST(SamplingKernels, AreCentredOrderedAndWeightedAsTheTechniquesExpect) {
    EXPECT_EQ(MakeDownScale2x2Offsets(4, 8)[1], (gfx::Float2{0.125f, -0.0625f}));
    EXPECT_EQ(MakeDownScale4x4Offsets(4, 8)[13], (gfx::Float2{-0.125f, 0.1875f}));

    const SampleKernel blur = MakeGaussBlur5x5Kernel(4, 8, 3);
    ASSERT_EQ(blur.offsets.size(), 13u);
    EXPECT_EQ(blur.offsets[1], (gfx::Float2{-0.25f, -0.125f}));
    EXPECT_EQ(blur.offsets[12], (gfx::Float2{0.5f, 0}));
    EXPECT_NEAR(blur.weights[6].g, 3 / (1 + 4 * (std::exp(-0.5) + std::exp(-1.0) + std::exp(-2.0))), 1e-5);

    const SampleKernel bloom = MakeBloomKernel(128, BloomAxis::Vertical, 3, 2);
    ASSERT_EQ(bloom.offsets.size(), 15u);
    EXPECT_EQ(bloom.offsets[10], (gfx::Float2{0, -3 / 128.0f}));
    EXPECT_NEAR(bloom.weights[10].r, 0.16131f, 1e-5);
    EXPECT_EQ(bloom.weights[10].a, 1);
}

TEST(SamplingKernels, FadeAndTintAStreakAndDropSamplesBeyondThePicture) {
    const GlareDef& glare = GetGlareDef(GlareType::SunnyCrossFilter);
    const StarLine& down = glare.star.lines.at(0);
    EXPECT_EQ(glare.star.lines.at(3).attenuation, 0.88f);

    const SampleKernel first = MakeStreakKernel(glare, down, 0, 202, 152),
                       last = MakeStreakKernel(glare, down, 2, 202, 152);
    EXPECT_NEAR(first.weights[7].r, 0.63 * std::pow(0.95, 0.45 * 7) * 0.5, 1e-3);
    EXPECT_NEAR(last.offsets[2].y, 128 / 152.0, 1e-5);
    EXPECT_NEAR(last.weights[2].r / last.weights[2].g, (0.63 + 0.37 / 3) / (0.63 - 0.43 / 3), 1e-4);
    EXPECT_EQ(last.weights[3], gfx::Color{});
}

class Hdr : public test::RendererTest {
protected:
    bool Start(int width, int height) {
        device.Reset(width, height);
        hdr.CreateEffect();
        return hdr.Restore();
    }

    gfx::Image Frame(float seconds, float background, float spot = 0, const gfx::Rect& spotRect = {}) {
        hdr.SetToneMapParams(seconds);
        hdr.Begin();
        agClearFrame();
        test::PaintGrey(TextureRect(*device.BackBuffer()), background);
        test::PaintGrey(spotRect, spot);
        hdr.End();
        return ReadBack();
    }

    float Adapted() { return device.ReadPixels(hdr.Targets()->adaptedLumTex).At(0, 0).r; }

    HdrPipeline hdr;
};

TEST_F(Hdr, SizesItsTargetsFromTheBackBufferCroppedToEights) {
    ASSERT_TRUE(Start(801, 603)) << device.LastError();
    const HdrTargets& t = *hdr.Targets();
    const std::tuple<gfx::TexturePtr, int, int> sizes[] = {{t.sceneTex, 801, 603},      {t.sceneQuarterTex, 200, 150},
                                                           {t.brightTex, 202, 152},     {t.starSourceTex, 202, 152},
                                                           {t.bloomSourceTex, 102, 77}, {t.bloomTex[2], 102, 77},
                                                           {t.bloomTex[0], 100, 75},    {t.starTex[11], 200, 150}};
    for (const auto& [texture, width, height] : sizes)
        EXPECT_EQ(TextureRect(*texture), (gfx::Rect{0, 0, width, height}));
    EXPECT_EQ(t.crop, (gfx::Rect{0, 1, 800, 601}));

    const QuadCoords coords =
        MapTextureCoords(*t.sceneQuarterTex, gfx::Rect{20, 15, 100, 150}, *t.bloomTex[0], gfx::Rect{0, 15, 75, 75});
    EXPECT_FLOAT_EQ(coords.left, 0.1f);
    EXPECT_FLOAT_EQ(coords.top, -0.1f);
    EXPECT_FLOAT_EQ(coords.right, 0.75f);
    EXPECT_FLOAT_EQ(coords.bottom, 1);
}

TEST_F(Hdr, AdaptsFromDarknessWithTimeAndSettlesOnTheKeyValue) {
    ASSERT_TRUE(Start(64, 64));
    Frame(0, 0.5f);
    EXPECT_EQ(Adapted(), 0);
    EXPECT_GT(Frame(1 / 30.0f, 0.5f).At(32, 32).g, 0.99f);
    EXPECT_NEAR(Adapted(), 0.02f * 0.5f, 2e-4f);

    hdr.Restore();
    hdr.SetToneMapParams(0.75f);
    Frame(0.25f, 0.5f);
    EXPECT_NEAR(Adapted(), 0.4545f * 0.5f, 2e-3f);
    EXPECT_EQ(test::CountPixels(Frame(60, 0.5f), 0x464646), 64 * 64);  // 0.275
    hdr.middleGray = 1;
    EXPECT_NEAR(Frame(0, 0.5f).At(9, 9).r, 0.35f, 0.005f);
}

TEST_F(Hdr, MeasuresTheGeometricMeanAndShiftsADarkSceneToBlue) {
    ASSERT_TRUE(Start(256, 256));
    Frame(60, 0.1f, 0.9f, {0, 0, 128, 256});
    EXPECT_NEAR(Adapted(), 0.3f, 0.01f);

    hdr.blueShiftOn = true;
    const gfx::Color night = Frame(60, 0.55f).At(9, 9);
    EXPECT_NEAR(night.b / night.g, (1 + 0.27f / 2) / (1 - 0.03f / 2), 0.02f);
}

TEST_F(Hdr, BloomsAboveAFixedThresholdWithoutToneMapping) {
    ASSERT_TRUE(Start(128, 128));
    hdr.toneMapOn = false;
    EXPECT_NEAR(Frame(1, 0.35f).At(64, 64).r, 0.35f, 0.005f);
    EXPECT_GT(Frame(1, 0.45f).At(64, 64).r, 0.55f);
}

TEST_F(Hdr, GivesABrightSpotAHaloAndFourTiltedStreaks) {
    ASSERT_TRUE(Start(800, 600));
    const gfx::Image picture = Frame(60, 0.1f, 500, {392, 292, 408, 308});
    test::KeepPicture(picture, "hdr_star");
    const auto around = [&](float degrees, float radius) {
        const float angle = degrees * kPi / 180;
        return picture.At(400 + std::lround(radius * std::sin(angle)), 300 + std::lround(radius * std::cos(angle))).g;
    };
    const float background = picture.At(5, 5).g;
    EXPECT_GT(around(70, 25), background + 0.05f);
    for (const float streak : {25.0f, 115.0f, 205.0f, 295.0f}) {
        EXPECT_GT(around(streak, 120), background + 0.03f) << streak;
        EXPECT_NEAR(around(streak + 10, 120), background, 0.005f) << streak;
        EXPECT_NEAR(around(streak - 10, 120), background, 0.005f) << streak;
    }
}

TEST_F(Hdr, LeavesTheSceneAloneWithoutItsEffectOrItsTargets) {
    EXPECT_FALSE(hdr.Restore());
    EXPECT_NEAR(Frame(1, 0.5f).At(1, 1).r, 0.5f, 0.005f);
    EXPECT_FALSE(Start(7, 7));
    EXPECT_NEAR(Frame(1, 0.5f).At(1, 1).r, 0.5f, 0.005f);
}

}  // namespace
