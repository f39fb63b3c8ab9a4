#include <functional>

#include "renderer/post/hdr_pipeline.h"
#include "renderer/post/painting.h"
#include "renderer/post/post_effect.h"
#include "support/gfx/pictures.h"
#include "support/renderer/renderer_fixture.h"

namespace {

using test::PaintGrey;

constexpr int kSize = 256;
constexpr gfx::Rect kEverything{0, 0, kSize, kSize};

/// The camera looks along +z and sees 16 x 16 units; depth is z / 100, and the focus lies at depth 0.9.
class ScreenEffects : public test::RendererTest {
protected:
    ScreenEffects() {
        device.Reset(kSize, kSize);
        agSetProjection(16, 16, 0, 100);
        effect.floatTargets = false;
        effect.Create();
        effect.Restore();
    }

    gfx::Image Frame(float seconds, const std::function<void()>& paint) {
        effect.Update(seconds, {0, 0, 90});
        effect.SetRenderTarget0();
        hdr.Begin();
        agClearFrame();
        paint();
        effect.Render(hdr.SceneTex());
        const gfx::TexturePtr hdrScene = hdr.SceneTex();
        hdr.End();
        effect.RenderOverlay();
        EXPECT_EQ(device.RenderTarget(), device.BackBuffer());
        return hdrScene ? device.ReadPixels(hdrScene) : ReadBack();
    }

    /// Black, and white from the middle to the right.
    static std::function<void()> Edge(float depth = 0.9f) {
        return [depth] {
            PaintGrey(kEverything, 0, depth);
            PaintGrey({kSize / 2, 0, kSize, kSize}, 1, depth);
        };
    }

    static std::function<void()> Flat(float level) {
        return [level] { PaintGrey(kEverything, level, 0.9f); };
    }

    static void PaintChequers() {
        PaintGrey(kEverything, 0.1f, 0.9f);
        for (int y = 0; y < kSize; y += 16) {
            for (int x = y % 32; x < kSize; x += 32) PaintGrey({x, y, x + 16, y + 16}, 0.9f, 0.9f);
        }
    }

    PostEffect effect;
    HdrPipeline hdr;
};

TEST_F(ScreenEffects, BlurMoreTheFurtherADepthLiesFromTheFocus) {
    // Half a pixel before the edge, a copy at 1 / n of the size has taken up 1/2 - 1/(2n) of the white.
    const auto copy = [](float n) { return 0.5f - 0.5f / n; };
    const float one = copy(2) / 2, two = copy(4) / 4 + one, three = copy(8) / 8 + two, four = copy(16) / 8 + three;
    const std::pair<float, float> cases[] = {{0.892f, 0},     {0.908f, 0},   {0.915f, one}, {0.922f, two},
                                             {0.926f, three}, {0.95f, four}, {0.885f, one}, {0.875f, two},
                                             {0.865f, three}, {0.85f, four}};
    for (const bool highRange : {false, true}) {
        if (highRange) {
            hdr.CreateEffect();
            ASSERT_TRUE(hdr.Restore());
            effect.floatTargets = true;
            effect.Invalidate();
            effect.Restore();
        }
        for (const auto& [depth, expected] : cases) {
            const gfx::Image picture = Frame(0, Edge(depth));
            EXPECT_NEAR(picture.At(kSize / 2 - 1, 9).r, expected, 0.01f) << depth << (highRange ? " high range" : "");
            EXPECT_EQ(picture.At(0, 9).r, 0) << "the right edge bleeds into the left";
        }
    }
}

TEST_F(ScreenEffects, BlendTheLastPictureInUntilOneDrawAfterTheTimeIsUp) {
    const auto afterWhite = [this](float seconds) {
        Frame(0, Flat(1));
        Frame(0, Flat(1));
        return Frame(seconds, Flat(0)).At(9, 9).r * 255;
    };
    const auto restart = [this] {
        effect.StartTimed(1);
        for (int i = 0; i < 9; ++i) Frame(0, Flat(1));
    };
    EXPECT_EQ(afterWhite(0), 0);
    restart();
    EXPECT_NEAR(afterWhite(1 / 60.0f), 128, 2);
    restart();
    EXPECT_NEAR(afterWhite(1 / 15.0f), 64, 2);
    restart();
    EXPECT_NEAR(afterWhite(1.05f), 4, 1);
    EXPECT_EQ(afterWhite(0), 0);
}

TEST_F(ScreenEffects, ZoomAwayFromTheImpactAndFadeWithinTwoSeconds) {
    // The burst is at the left border, so its enlarged copies carry the black to the right of the edge.
    const auto whiteLeft = [this](float seconds, int x) { return Frame(seconds, Edge()).At(x, kSize / 2).r; };
    effect.Start({-8, 0, 0});
    EXPECT_NEAR(whiteLeft(0, 132), std::pow(1 - 96 / 255.0f, 3), 0.01f);
    EXPECT_NEAR(whiteLeft(0, 170), 1 - 96 / 255.0f, 0.01f);
    EXPECT_NEAR(whiteLeft(1, 128), std::pow(1 - 24 / 255.0f, 3), 0.01f);
    EXPECT_EQ(whiteLeft(2.5f, 128), 1);

    effect.Start({-9, 0, 0});
    EXPECT_EQ(whiteLeft(0, 132), 1);
    effect.Start({2, 2, 50});
    test::KeepPicture(Frame(0.2f, PaintChequers), "zoom_burst");
}

TEST_F(ScreenEffects, DisplaceThePictureInsideARingThatNothingHides) {
    const gfx::Image plain = Frame(0, PaintChequers);
    const auto changedWithin = [&](const gfx::Image& picture, float nearest, float furthest) {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float distance = std::hypot(x - kSize / 2, y - kSize / 2) / 16;
                count += distance >= nearest && distance < furthest &&
                         std::abs(picture.At(x, y).r - plain.At(x, y).r) > 0.4f;
            }
        }
        return count;
    };

    device.State().world = Mat4::Translation({100, 0, 0});
    effect.AddLayer({0, 0, 50}, 5);
    const gfx::Image ring = Frame(0.25f, PaintChequers);
    test::KeepPicture(ring, "ring");
    EXPECT_GT(changedWithin(ring, 2, 5), 500);
    EXPECT_EQ(changedWithin(ring, 5, 99), 0);

    effect.AddLayer({0, 0, 99}, 5);
    EXPECT_EQ(changedWithin(Frame(0.26f, PaintChequers), 0, 99), 0) << "one ring is over, the other behind the wall";

    effect.AddQuadLayer({0, 0, 50}, {0, 0, 1}, {0, 0, 40}, {0, 0, 1});
    const gfx::Image travelling = Frame(0.4f, PaintChequers);
    test::KeepPicture(travelling, "travelling_rings");
    EXPECT_GT(changedWithin(travelling, 0, 2), 50);
    EXPECT_EQ(changedWithin(travelling, 2, 99), 0);
}

TEST_F(ScreenEffects, DropExpiredLayersAndKeepTheOrderOfTheRest) {
    effect.AddLayer({}, 1);
    effect.Update(0.25f, {});
    effect.AddLayer({}, 2);
    effect.AddLayer({}, 3);
    effect.Update(0.25f, {});
    EXPECT_EQ(effect.Layers().size(), 3u);
    effect.Update(0.01f, {});
    ASSERT_EQ(effect.Layers().size(), 2u);
    EXPECT_EQ(effect.Layers()[0].size, 2);
}

TEST_F(ScreenEffects, LeaveTheSceneAloneWithoutTheirTargets) {
    effect.Invalidate();
    effect.Start({});
    effect.AddLayer({0, 0, 50}, 5);
    EXPECT_EQ(test::CountPixels(Frame(0.1f, Edge(0.99f)), 0xFFFFFF, 0), kSize * kSize / 2);
}

}  // namespace
