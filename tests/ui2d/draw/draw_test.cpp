#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "core/util/format.h"
#include "core/util/geometry.h"
#include "platform/text/encoding.h"
#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_loader.h"
#include "renderer/vmt/ashgrove_renderer.h"
#include "support/counting_hooks.h"
#include "support/fatal_stop_log.h"
#include "support/gfx/pictures.h"
#include "support/temp_dir.h"
#include "support/ui2d/offscreen_2d.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/draw/render_presets.h"
#include "ui2d/draw/sprite_queue.h"
#include "ui2d/draw/yat_cags.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/draw/yat_quad.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

using test::CountPixels;
using test::PixelIs;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr gfx::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
constexpr int kWidth = 20, kHeight = 10;

gfx::Argb Pattern(int x, int y) {
    return 0xFF000080 | (x * 12) << 16 | (y * 25) << 8;
}

/// Whether the picture is black but for the pattern, with its top left at (left, top).
testing::AssertionResult ShowsPatternAt(const gfx::Image& picture, int left, int top) {
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const int x = i % kWidth, y = i / kWidth;
        if (auto result = PixelIs(picture, left + x, top + y, Pattern(x, y) & 0xFFFFFF, 0); !result) return result;
    }
    const int covered = picture.width * picture.height - CountPixels(picture, 0, 0);
    return testing::AssertionResult(covered == kWidth * kHeight) << covered << " pixels are covered";
}

class Draw2d : public testing::Test {
protected:
    Draw2d() {
        screen.WriteTga("pattern.tga", kWidth, kHeight, Pattern);
        screen.WriteTga("white.tga", 4, 4, [](int, int) { return 0xFFFFFFFF; });

        std::vector<gfx::Argb> pixels;
        for (int i = 0; i < kWidth * kHeight; ++i) pixels.push_back(Pattern(i % kWidth, i / kWidth));
        content::VmtFile images;
        const content::VmtPicture picture = images.AddPicture(kWidth, kHeight, pixels);
        content::AgsComposer still("STILL", 21), slide("SLIDE", 21);
        still.AddPicture(picture);
        slide.AddPicture(picture, {.position = content::PointKeys{{0, {0, 0}}, {20, {40, 0}}}});
        agsFile = content::WriteAgs({.animations = {still.Animation(), slide.Animation()}});
        vmtFile = content::WriteVmt(images);
        screen.WriteData("Gage.AGS", agsFile);
        screen.WriteData("Gage.vmt", vmtFile);
    }

    static yatSpritePtr White(int slots, int layer) { return _yatMakeSprite("../data/white.tga", slots, layer); }

    test::Offscreen2d screen;
    Bytes agsFile, vmtFile;
};

TEST_F(Draw2d, ATextureSpriteLandsTexelForPixel) {
    const yatSpritePtr sprite = _yatMakeSprite("/../data/pattern.tga", 1, 6);
    EXPECT_EQ(sprite->GetTexture()->Width(), 32);

    ASSERT_TRUE(yatDrawTextureSpriteRect(sprite.get(), {1, 2}, {4, 2, 2, 1}, kWhite, 8, 3));
    const gfx::Image stretched = screen.Flush();
    EXPECT_EQ(CountPixels(stretched, Pattern(4, 2) & 0xFFFFFF, 0), 12);
    EXPECT_TRUE(PixelIs(stretched, 8, 4, Pattern(5, 2) & 0xFFFFFF, 0));

    yatDrawTextureSprite(sprite.get(), {5, 7}, kWhite);
    EXPECT_TRUE(ShowsPatternAt(screen.Flush(), 5, 7));
    yatDrawTextureSpriteRotated(sprite.get(), {30, 30, 0}, {0, 0, kWidth, kHeight}, kWhite, 0);
    EXPECT_TRUE(ShowsPatternAt(screen.Flush(), 20, 25));

    yatDrawTextureSpriteRotated(sprite.get(), {30, 30, 0}, {0, 0, kWidth, kHeight}, kWhite, kPi / 2);
    EXPECT_TRUE(PixelIs(screen.Flush(), 25, 20, Pattern(kWidth - 1, 0) & 0xFFFFFF, 0));
}

TEST_F(Draw2d, AnImageSpriteWritesTheWorkingDirectoryItReadsFrom) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(White(1, 6)->GetTexture());
    EXPECT_TRUE(_yatMakeSprite("", 1, 6));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::filesystem::current_path().string() + "\n");

    TempDir gone;
    gone.Enter("left");
    std::filesystem::remove(gone / "left");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const yatSpritePtr sprite = White(1, 6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("_getcwd 関数でエラーが起こりました"));
    EXPECT_TRUE(sprite);
    EXPECT_EQ(agGetTexturePath(), "../data/");
}

TEST_F(Draw2d, AnImageSpriteMakesTheWorkingDirectoryAndTheNamesFolderTheTextureFolder) {
    const std::string workingDirectory = platform::Utf8ToCp932(std::filesystem::current_path().string());
    const std::string table = platform::Utf8ToCp932("表");
    ASSERT_EQ(table, "\x95\\");
    const struct {
        std::string name, folder;
    } cases[] = {
        {"/../data/media/texture/loading01.tga", "/../data/media/texture/"},
        {"\\..\\data\\white.tga", "\\..\\data\\"},
        {"..\\data/image\\" + table + ".tga", "..\\data/image\\"},
        {"data\\image/" + table + ".tga", "data\\image/"},
        {"white.tga", ""},
    };
    testing::internal::CaptureStdout();
    for (const auto& [name, folder] : cases) {
        agSetTexturePath("models/");
        EXPECT_TRUE(_yatMakeSprite(name, 1, 6));
        EXPECT_EQ(agGetTexturePath(), workingDirectory + folder) << name;
    }
    testing::internal::GetCapturedStdout();
    agSetTexturePath("models/");
    EXPECT_TRUE(_yatMakeSprite("", 1, 6));
    EXPECT_EQ(agGetTexturePath(), "models/") << "a sprite without an image leaves the folder alone";
}

TEST_F(Draw2d, AnImageIsReadFromTheTextureFolderFirstAndThenUnderItsName) {
    testing::internal::CaptureStdout();
    // Read as it stands, a leading backslash would lead from the root of the disk.
    EXPECT_TRUE(_yatMakeSprite("\\..\\data\\white.tga", 1, 6)->GetTexture());
    EXPECT_TRUE(_yatMakeSprite("/../data/white.tga", 1, 6)->GetTexture());
    EXPECT_TRUE(White(1, 6)->GetTexture()) << "glued to the working directory, the folder is not there";
    EXPECT_FALSE(_yatMakeSprite("../data/none.tga", 1, 6)->GetTexture());
    testing::internal::GetCapturedStdout();
}

TEST_F(Draw2d, SpritesOfOneFileHaveTexturesOfTheirOwn) {
    const yatSpritePtr rewritten = White(1, 6), other = White(1, 6);
    std::ranges::fill(rewritten->GetTexture()->Lock().As<gfx::Argb>(), 0xFFFF0000);
    yatDrawTextureSprite(rewritten.get(), {0, 0}, kWhite);
    yatDrawTextureSprite(other.get(), {4, 0}, {1.25f, 1.25f, -1, 1});

    const gfx::Image picture = screen.Flush();
    EXPECT_TRUE(PixelIs(picture, 0, 0, 0xFF0000));
    EXPECT_TRUE(PixelIs(picture, 4, 0, 0xFFFF00)) << "channels are clamped";
}

TEST_F(Draw2d, LayersComeOutInOrderWhateverTheOrderOfTheCalls) {
    std::vector<yatSpritePtr> sprites;
    for (int layer = kYatLayerCount - 1; layer >= 0; --layer) {
        sprites.push_back(White(1, layer));
        const float level = static_cast<float>(layer);
        yatDrawTextureSprite(sprites.back().get(), {level, 0}, {level / 10, 0, 1, 1}, 20, 1);
    }
    const gfx::Image picture = screen.Flush();
    for (int layer = 0; layer < kYatLayerCount; ++layer)
        EXPECT_TRUE(PixelIs(picture, layer, 0, (layer * 255 / 10) << 16 | 0xFF));
    EXPECT_EQ(CountPixels(screen.Flush(), 0), 64 * 64) << "the queue is empty after a flush";
}

TEST_F(Draw2d, OwnSlotsAreDrawnTogetherAndOverflowCopiesInTheirTurn) {
    yatSpritePtr twoSlots = White(2, 6);
    const yatSpritePtr between = White(0, 6);
    const auto queue = [&] {
        yatDrawTextureSprite(twoSlots.get(), {0, 0}, kRed);
        yatDrawTextureSprite(between.get(), {8, 0}, kGreen, 12, 4);
        yatDrawTextureSprite(twoSlots.get(), {8, 0}, kRed);
        yatDrawTextureSprite(twoSlots.get(), {16, 0}, kBlue);
    };

    queue();
    const gfx::Image picture = screen.Flush();
    EXPECT_TRUE(PixelIs(picture, 0, 0, 0xFF0000));
    EXPECT_TRUE(PixelIs(picture, 8, 0, 0x00FF00));
    EXPECT_TRUE(PixelIs(picture, 16, 0, 0x0000FF));

    queue();
    ReleaseSprite(twoSlots);
    const gfx::Image afterRelease = screen.Flush();
    EXPECT_EQ(CountPixels(afterRelease, 0x00FF00), 12 * 4);
    EXPECT_EQ(CountPixels(afterRelease, 0), 64 * 64 - 12 * 4);
}

TEST_F(Draw2d, ALongRunOfQuadsIsDrawnWholeAndInOrder) {
    // Three coats of one-pixel quads over the whole screen, more than the device is given at once.
    constexpr int kPixels = 64 * 64;
    const yatSpritePtr dots = White(3 * kPixels, 6);
    for (const gfx::Color& coat : {kRed, kGreen, kBlue}) {
        for (int i = 0; i < kPixels; ++i) {
            const gfx::Float2 pixel{static_cast<float>(i % 64), static_cast<float>(i / 64)};
            ASSERT_TRUE(yatDrawTextureSprite(dots.get(), pixel, coat, 1, 1));
        }
    }
    EXPECT_EQ(CountPixels(screen.Flush(), 0x0000FF), kPixels);
}

TEST_F(Draw2d, LinesAndRectanglesCoverTheirPixelsEvenBehindAnAnimation) {
    const yatSpritePtr animation = yatMakeAgsSprite("../data/Gage.AGS", 1, 1);
    yatDrawSprite(animation.get(), {40, 40}, false, 0);
    yatDrawLine(2, 20, 12, 20, kGreen);
    yatDrawRect(9, 8, 3, 4, {1, 0, 0, 0.5f});
    yatQueueFullRectBack({6, 64, 0.5f}, kBlue);
    yatQueueViewportDefault(nullptr, 0, 0, 1, 1);

    const gfx::Image picture = screen.Flush();
    EXPECT_EQ(CountPixels(picture, 0x00FF00), 10);
    EXPECT_TRUE(PixelIs(picture, 2, 20, 0x00FF00));
    EXPECT_EQ(CountPixels(picture, 0x7F0080), 3 * 4);
    EXPECT_EQ(CountPixels(picture, 0x7F0000), 3 * 4);
    EXPECT_TRUE(PixelIs(picture, 3, 4, 0x7F0080));
}

TEST_F(Draw2d, AQuadWithCornersOfDifferentColoursShadesAcrossItInAnyPlaceOfItsBatch) {
    constexpr gfx::Argb kDark = 0xFF000000, kLight = 0xFFFFFFFF, kFlat = 0xFF204060;
    for (const bool shadedFirst : {true, false}) {
        SCOPED_TRACE(shadedFirst ? "shaded quad first" : "shaded quad last");
        yatSprite rects(yatPrimitive::ScreenRects, yatPreset::Screen, 6, 3);
        yatQuad shaded = yatMakeQuad({0, 0, 16, 4}, 0, kDark);
        shaded[2].colour = shaded[3].colour = kLight;  // The right-hand corners.
        const std::array quads{yatMakeQuad({0, 8, 16, 12}, 0, kFlat), yatMakeQuad({0, 16, 16, 20}, 0, kFlat)};
        const std::array order =
            shadedFirst ? std::array{shaded, quads[0], quads[1]} : std::array{quads[0], quads[1], shaded};
        for (int slot = 0; slot < 3; ++slot) {
            std::ranges::copy(order[slot], rects.vertices + 4 * slot);
            yatQueue().TakeSlot(rects);
        }

        const gfx::Image picture = screen.Flush();
        const auto red = [&](int x) { return picture.ArgbAt(x, 2) >> 16 & 0xFF; };
        EXPECT_LT(red(0), red(7));
        EXPECT_LT(red(7), red(15));
        EXPECT_EQ(CountPixels(picture, kFlat & 0xFFFFFF), 2 * 16 * 4);
    }
}

struct GlyphBox {
    yatBox place, uv;
    gfx::Argb colour = 0xFFFFFFFF;
};

/// Glyph boxes go to the device in several ways; whichever it is, the picture is that of the box's two triangles.
class GlyphBoxes : public testing::Test {
protected:
    static constexpr int kScreenWidth = 300, kScreenHeight = 100, kTextureEdge = 16;
    static constexpr gfx::Argb kBackground = 0xFF204060;

    GlyphBoxes() {
        const auto texels = texture->Lock().As<gfx::Argb>();
        for (int i = 0; i < kTextureEdge * kTextureEdge; ++i) {
            const int x = i % kTextureEdge, y = i / kTextureEdge;
            texels[i] =
                static_cast<gfx::Argb>((x * 16 + 15) << 24 | (y * 16) << 16 | (255 - x * 16) << 8 | (x ^ y) * 16);
        }
    }

    /// Draws the boxes as glyphs, and as triangles, in the viewport; the two pictures must be the same.
    testing::AssertionResult LookTheSame(const std::vector<GlyphBox>& boxes, const gfx::Viewport& viewport) {
        yatRecord* record = yatMakeGlyphSprite(texture);
        for (const GlyphBox& box : boxes) {
            if (!yatAddGlyphQuad(record, {box.place.left, box.place.top}, box.uv, box.colour,
                                 box.place.right - box.place.left, box.place.bottom - box.place.top)) {
                return testing::AssertionFailure() << "no room for the glyphs";
            }
        }
        yatAppendToLayer(*record);
        const gfx::Image glyphs = Draw(viewport, [] { yatFlushSprites(); });

        struct Corner {
            Vec3 position;
            float rhw;
            gfx::Argb colour;
            gfx::Float2 uv;
        };
        std::vector<Corner> corners;
        std::vector<std::uint16_t> indices;
        for (const GlyphBox& box : boxes) {
            const auto first = static_cast<std::uint16_t>(corners.size());
            for (const yatVertex& corner : yatMakeQuad(box.place, 0, box.colour, box.uv)) {
                const Vec3 shifted = corner.position + Vec3{kToPixelCentres, kToPixelCentres, 0};
                corners.push_back({shifted, 1, corner.colour, corner.uv});
            }
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
        }
        const gfx::Image triangles = Draw(viewport, [&] {
            yatApplyPreset(device, yatPreset::Base);
            yatApplyPreset(device, yatPreset::Glyphs);
            device.SetTexture(0, texture);
            device.SetVertexFormat(gfx::vertex::kScreenPosition | gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(1));
            device.DrawVertices(gfx::Primitive::TriangleList, corners, indices);
        });

        if (CountPixels(triangles, kBackground & 0xFFFFFF, 0) == kScreenWidth * kScreenHeight)
            return testing::AssertionFailure() << "the triangles drew nothing";
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (glyphs.ArgbAt(x, y) == triangles.ArgbAt(x, y)) continue;
                return testing::AssertionFailure()
                       << Format("at %d, %d: %08X instead of %08X", x, y, glyphs.ArgbAt(x, y), triangles.ArgbAt(x, y));
            }
        }
        return testing::AssertionSuccess();
    }

    gfx::Image Draw(const gfx::Viewport& viewport, const std::function<void()>& draw) {
        device.Fill(device.BackBuffer(), kBackground);
        if (!device.BeginScene()) return {};
        device.SetViewport(viewport);
        draw();
        device.EndScene();
        return device.ReadPixels(device.BackBuffer());
    }

    const test::Offscreen2d screen{kScreenWidth, kScreenHeight};
    gfx::Device& device = screen.Device();
    const gfx::TexturePtr texture = gfx::Texture::Create(kTextureEdge, kTextureEdge, 1, gfx::Format::A8R8G8B8);
};

TEST_F(GlyphBoxes, LookAsTheirTwoTrianglesWould) {
    constexpr float kTexel = 1.0f / kTextureEdge;
    // Boxes on half pixels put pixel centres on their edges, and boxes at 1.5 pixels a texel put them between
    // texels. Only a centre that lands exactly on a texel's edge is left out: there the two ways may round apart.
    const std::vector<GlyphBox> boxes{
        {{3, 2, 8, 11}, {kTexel, 2 * kTexel, 6 * kTexel, 11 * kTexel}},
        {{10.5f, 4.5f, 16.5f, 11.5f}, {0.25f * kTexel, 0.25f * kTexel, 6.25f * kTexel, 7.25f * kTexel}},
        {{20, 3, 26, 12}, {2.1f * kTexel, 1.1f * kTexel, 6.1f * kTexel, 7.1f * kTexel}, 0xC0FF8040},
        {{23.5f, 5, 32.5f, 14}, {12.2f * kTexel, 0.1f * kTexel, 6.2f * kTexel, 6.1f * kTexel}, 0x80FFFFFF},  // Turned.
        {{34.25f, 1.75f, 41.6f, 15.1f}, {0, 0, 1, 1}, 0xFF40FF40},
        {{-4, 60, 6, 70}, {0, 0, 10 * kTexel, 10 * kTexel}},       // Past the left edge but centred in,
        {{296, 20, 305, 30}, {0, 0, 9 * kTexel, 10 * kTexel}},     // centred beyond the right edge,
        {{40, 95, 48, 104}, {0, 0, 8 * kTexel, 9 * kTexel}},       // past the bottom one,
        {{100, -30, 110, -20}, {0, 0, 10 * kTexel, 10 * kTexel}},  // and wholly above the top.
        {{50, 30, 58, 39}, {3 * kTexel, 3 * kTexel, 11 * kTexel, 12 * kTexel}, 0xFF8080FF},
        {{10, 40, 290, 60}, {0, 0, 1, 1}, 0x60FFFFFF},  // Longer than a point can be.
        {{60, 30, 67, 36}, {kTexel, kTexel, 8 * kTexel, 7 * kTexel}},
    };
    const std::uint64_t drawsBefore = device.GetStatistics().draws;
    EXPECT_TRUE(LookTheSame(boxes, {0, 0, kScreenWidth, kScreenHeight}));
    // The glyphs went as points, the box centred beyond the edge, points, the long box, and a point; then the
    // triangles of the comparison.
    EXPECT_EQ(device.GetStatistics().draws - drawsBefore, 6u);
}

TEST_F(GlyphBoxes, ReachOutOfASmallerViewportOnlyAsTriangles) {
    constexpr float kTexel = 1.0f / kTextureEdge;
    const std::vector<GlyphBox> boxes{
        {{85, 60, 105, 70}, {0, 0, 1, 10 * kTexel}},             // Centred left of it;
        {{95, 20, 108, 30}, {0, 0, 13 * kTexel, 10 * kTexel}},   // over the left edge, centred in;
        {{150, 82, 160, 92}, {0, 0, 10 * kTexel, 10 * kTexel}},  // over the bottom one;
        {{240, 40, 256, 50}, {0, 0, 1, 10 * kTexel}},            // over the right one;
        {{130, 5, 140, 15}, {0, 0, 10 * kTexel, 10 * kTexel}},   // over the top one;
        {{160, 40, 170, 50}, {0, 0, 10 * kTexel, 10 * kTexel}},  // inside.
    };
    EXPECT_TRUE(LookTheSame(boxes, {100, 10, 150, 80}));
}

TEST_F(Draw2d, DrawsWorldPrimitivesAgainstTheDepthBuffer) {
    yatSprite wall(yatPrimitive::Rects3D, yatPreset::Additive3D, 3, 2),
        dots(yatPrimitive::Points3D, yatPreset::Points3D, 4, 1);
    for (const int slot : {0, 1}) {
        std::ranges::copy(yatMakeQuad({-1, 1, 0, 0}, 0.5f, 0xFF400000), wall.vertices + 4 * slot);
        yatQueue().TakeSlot(wall);
    }
    dots.vertices[0] = {{0.5f, -0.5f, 0.5f}, 0xFF00FF00};
    yatQueue().TakeSlot(dots);

    const gfx::Image picture = screen.Flush();
    EXPECT_EQ(CountPixels(picture, 0x800000), 32 * 32);
    EXPECT_EQ(CountPixels(picture, 0x00FF00), 2 * 2);
}

TEST_F(Draw2d, DropsWhatAPoolHasNoRoomForUntilTheQueueIsEmptied) {
    const yatSpritePtr sprite = White(0, 6);
    const auto countUntilFull = [](auto draw) {
        int count = 0;
        while (draw()) ++count;
        return count;
    };
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(countUntilFull([] { return yatDrawLine(0, 0, 1, 1, kWhite); }), 32);
        EXPECT_EQ(countUntilFull([] { return yatDrawRect(0, 0, 1, 1, kWhite); }), 128);
        EXPECT_EQ(countUntilFull([&] { return yatDrawTextureSprite(sprite.get(), {}, kWhite); }), 4096);
        EXPECT_EQ(countUntilFull([] { return yatQueueViewport(nullptr, {}); }), 512);
        EXPECT_EQ(countUntilFull([] { return yatAddGlyphQuad(yatMakeGlyphSprite(nullptr), {}, {}, 0, 0, 0); }), 10240);
        yatResetSpriteQueue();
    }
}

TEST_F(Draw2d, AnAgsSpriteLandsTexelForPixelAtItsPhase) {
    yatSpritePtr sprite = yatMakeAgsSprite("../data/Gage.AGS", 1, 8);
    yatDrawSprite(sprite.get(), {5, 7}, false, 0);
    EXPECT_TRUE(ShowsPatternAt(screen.Flush(), 5, 7));
    EXPECT_EQ(sprite->GetInstance()->GetDrawnRect(), (AgsRect{5, 7, kWidth, kHeight}));

    yatDrawSprite(sprite.get(), {0, 0}, false, 0);
    yatDrawSprite(sprite.get(), {30, 30}, true, 0);
    EXPECT_TRUE(ShowsPatternAt(screen.Flush(), 20, 25));

    sprite = yatSwitchAgsAnimation(std::move(sprite), 1);
    EXPECT_STREQ(sprite->GetInstance()->GetName(), "SLIDE");
    yatDrawSprite(sprite.get(), {0, 3}, false, 0.5f);
    EXPECT_TRUE(ShowsPatternAt(screen.Flush(), 20, 3));

    yatDrawSprite(sprite.get(), {0, 3}, false, kYatFreeRunning);
    screen.Flush();
    EXPECT_FLOAT_EQ(sprite->GetInstance()->GetTime(), 10.01f);
}

TEST_F(Draw2d, SetsInstancesSpritesAndTheQueueHoldTheirMemoryThroughTheHooksAndDrawAlike) {
    const auto drawFrame = [&](yatSprite& animation, yatSprite& still) {
        yatDrawSprite(&animation, {5, 7}, false, 0);
        yatDrawTextureSprite(&still, {40, 40}, kWhite);
        return screen.Flush();
    };
    const yatSpritePtr before = yatMakeAgsSprite("../data/Gage.AGS", 1, 8), white = White(1, 6);
    const gfx::Image picture = drawFrame(*before, *white);
    ASSERT_TRUE(PixelIs(picture, 5 + 3, 7 + 2, Pattern(3, 2) & 0xFFFFFF, 0));
    ASSERT_TRUE(PixelIs(picture, 41, 41, 0xFFFFFF, 0));

    {
        const CountingHooks hooks;
        yatSpritePtr sprite = yatMakeAgsSprite("../data/Gage.AGS", 1, 8), square = White(2, 6);
        ASSERT_TRUE(sprite && sprite->GetInstance() && square);
        const AgsObject& instance = *sprite->GetInstance();
        const AgsFile& file = *sprite->ags->agsData->GetFile();
        const AgsAnimation& still = file.animations[0];
        EXPECT_TRUE(hooks.Holds(sprite.get(), sizeof(yatSprite)));
        EXPECT_TRUE(hooks.Holds(square->vertices,
                                2 * yatVerticesPerSlot(yatPrimitive::TexturedScreenQuads) * sizeof(yatVertex)));
        EXPECT_TRUE(hooks.Holds(&instance, sizeof(AgsObject)));
        EXPECT_TRUE(hooks.Holds(instance.GetQuads().data(), sizeof(ImageQuad)));
        EXPECT_TRUE(hooks.Holds(sprite->ags->agsData, sizeof(AgsData)));
        EXPECT_TRUE(hooks.Holds(file.animations.data(), 2 * sizeof(AgsAnimation)));
        EXPECT_TRUE(hooks.Holds(still.layers.data(), sizeof(AgsLayer)));
        EXPECT_TRUE(hooks.Holds(still.layers[0].frames.data(), sizeof(AgsFrame)));
        EXPECT_TRUE(hooks.Holds(file.animations[1].points.data(), sizeof(AgsPoint)));
        EXPECT_THAT(hooks.Sizes(), testing::AllOf(testing::Contains(agsFile.size()), testing::Contains(vmtFile.size())))
            << "both files are read into blocks of their own size";

        SpriteQueue queue;
        const yatRecord* line = queue.AddShape(yatPrimitive::ScreenLines, 3);
        ASSERT_TRUE(line);
        EXPECT_TRUE(hooks.Holds(line, sizeof(yatRecord)));
        EXPECT_TRUE(hooks.Holds(line->vertices, 2 * sizeof(yatVertex)));
        EXPECT_TRUE(hooks.Holds(queue.GetLayer(3).data(), sizeof(yatRecord*)));

        EXPECT_EQ(drawFrame(*sprite, *square).pixels, picture.pixels);
        sprite.reset();
        square.reset();
        yatDraw_ClearAgs();
    }
    EXPECT_EQ(CountingHooks::LiveCount(), 0u) << "every block went back through the free hook";
}

// Each block that the hooks refuse in turn fails what it was for, and leaves nothing behind.
TEST_F(Draw2d, ASpriteWithoutMemoryForItsSetOrInstanceDrawsNothingAndKeepsNothing) {
    FatalStopLog stops;
    // The queue and the table of sets keep the room that they have grown to.
    yatDrawSprite(yatMakeAgsSprite("../data/Gage.AGS", 1, 8).get(), {0, 0}, false, 0);
    yatResetSpriteQueue();
    yatDraw_ClearAgs();
    for (int budget = 0;; ++budget) {
        SCOPED_TRACE(testing::Message() << budget << " blocks");
        const CountingHooks hooks(budget);
        yatSpritePtr sprite = yatMakeAgsSprite("../data/Gage.AGS", 1, 8);
        const bool whole = sprite && sprite->GetInstance();
        if (sprite) yatDrawSprite(sprite.get(), {5, 7}, false, 0);
        const gfx::Image picture = screen.Flush();
        sprite.reset();
        yatDraw_ClearAgs();
        ASSERT_EQ(hooks.LiveCount(), 0u);
        if (whole) {
            EXPECT_TRUE(ShowsPatternAt(picture, 5, 7));
            break;
        }
        EXPECT_EQ(CountPixels(picture, 0), 64 * 64);
    }
    EXPECT_TRUE(stops.Empty());
}

TEST_F(Draw2d, LoadsAThousandSetsAndNoMore) {
    FatalStopLog stops;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(yatMakeAgsSprite("../data/Gage.AGS", 1, 1)->GetInstance()) << i;
    EXPECT_FALSE(yatMakeAgsSprite("../data/Gage.AGS", 1, 1)->GetInstance());
    yatDraw_ClearAgs();
    EXPECT_TRUE(yatMakeAgsSprite("../data/Gage.AGS", 1, 1)->GetInstance());
    EXPECT_TRUE(stops.Empty());
}

TEST_F(Draw2d, MissingFilesDrawNothingAndOnlyAMissingVmtOrAWrongKindStops) {
    FatalStopLog stops;
    EXPECT_EQ(yatMakeAgsSprite("../data/Gage.AGS", 2, 1), nullptr);
    const yatSpritePtr animation = yatMakeAgsSprite("../data/none.AGS", 1, 1);
    const yatSpritePtr image = _yatMakeSprite("../data/" + std::string(400, 'x') + ".tga", 1, 1);
    yatDrawSprite(animation.get(), {0, 0}, true, 0);
    yatDrawTextureSprite(image.get(), {0, 0}, kWhite, 9, 9);
    EXPECT_EQ(CountPixels(screen.Flush(), 0), 64 * 64);
    EXPECT_TRUE(stops.Empty());

    screen.WriteData("Alone.AGS", agsFile);
    EXPECT_FALSE(yatMakeAgsSprite("../data/Alone.AGS", 1, 1)->GetInstance());
    EXPECT_FALSE(yatDrawSprite(image.get(), {0, 0}, false, 0));
    EXPECT_THAT(stops.Messages(),
                ElementsAre("AGS に対応するVMT の作成に失敗した[キャンセル]で問題ファイルを表示 ../data/Alone.vmt",
                            HasSubstr("非対応プリミティブ")));
    EXPECT_EQ(gpYatCAGS->GetSetCount(), 0u);
}

TEST_F(Draw2d, TheLoadingScreenFillsTheClientAreaAndFades) {
    screen.WriteTga("media/texture/loading07.tga", 800, 600,
                    [](int x, int) { return x < 400 ? 0xFFFFFFFF : 0xFF00FF00; });
    SetScreenScaleX(64 / kVirtualScreenWidth);
    SetScreenScaleY(64 / kVirtualScreenHeight);

    yatSetLoadingImage(9);
    yatDrawLoadingScreen(0.5f);
    const gfx::Image picture = screen.Flush(0xFFFF0000);
    EXPECT_EQ(CountPixels(picture, 0x3F3F3F), 32 * 64);
    EXPECT_EQ(CountPixels(picture, 0x003F00), 32 * 64);

    yatSetLoadingImage(0);
    yatDrawLoadingScreen(1);
    EXPECT_EQ(CountPixels(screen.Flush(0xFFFF0000), 0), 64 * 64);
}

}  // namespace
