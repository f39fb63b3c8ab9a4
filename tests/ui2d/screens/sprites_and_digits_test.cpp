#include <gtest/gtest.h>

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "core/util/format.h"
#include "support/gfx/pictures.h"
#include "support/ui2d/offscreen_2d.h"
#include "ui2d/screens/fps_meter.h"
#include "ui2d/screens/hud_digits.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

using platform::Point;

constexpr float kFrame = 1.0f / 60;
constexpr int kAnimationFrames = 89;  // A second and a half: longer than a slot's own fade.
constexpr int kNoFigure = -1;

class Sprites : public testing::Test {
protected:
    Sprites() {
        content::VmtFile images;
        const content::VmtPicture dot = images.AddPicture(1, 1, std::vector<gfx::Argb>{0xFF0000FF});
        AgsFile file;
        for (const char* name : {"OPEN", "NOMAL", "CLOSE", "PUSH"}) {
            content::AgsComposer animation(name, kAnimationFrames);
            animation.AddPicture(dot, {.position = AgsPoint{1, 1}});
            int x = 10;
            for (const char* marker : {"TIME_M10", "TIME_S10", "TIME_SS10", "FPS_S100", "FPS_S10", "FPS_S01", "REST"}) {
                animation.AddMarker(marker, {std::exchange(x, x + 50), 20, 8, 8});
            }
            file.animations.push_back(animation.Animation());
        }
        screen.WriteData("image/ags/RESULT.AGS", content::WriteAgs(file));
        screen.WriteData("image/ags/RESULT.vmt", content::WriteVmt(images));
        picture.Load(PelObjectId::ResultPicture);
    }

    ~Sprites() override {
        gPelSpriteMng.ReleaseAll();
        SetScreenScaleX(1);
        SetScreenScaleY(1);
    }

    /// The frames until the slot is hidden; at most 300.
    int FramesUntilHidden(const PelSpriteSlot& slot) {
        int frames = 0;
        for (; slot.flags.shown && frames < 300; ++frames) gPelSpriteMng.Update(kFrame);
        return frames;
    }

    test::Offscreen2d screen{640, 64};
    CPelObject picture;
};

TEST_F(Sprites, AClosedPictureStaysForItsAnimationAndCanBeShownAgain) {
    for (int round = 0; round < 2; ++round) {
        picture.Show();
        EXPECT_EQ(FramesUntilHidden(*picture.GetSlot()), 300);
        picture.Hide();
        EXPECT_NEAR(FramesUntilHidden(*picture.GetSlot()), kAnimationFrames + 1, 1);
    }
}

TEST_F(Sprites, AnAnimationGoesOnWhereItWasBehindAResync) {
    const PelSpriteSlot& slot = *picture.GetSlot();
    gPelSpriteMng.Press(picture.GetHandle());
    for (int i = 0; i < 30; ++i) gPelSpriteMng.Update(kFrame);
    gPelSpriteMng.ResyncAnimations();

    EXPECT_EQ(slot.Instance()->GetAnimation()->name, "PUSH");
    EXPECT_NEAR(FramesUntilHidden(slot), kAnimationFrames + 1 - 30, 1);
}

TEST_F(Sprites, AnOpeningGivesWayToTheIdleAnimation) {
    const PelSpriteSlot& slot = *picture.GetSlot();
    gPelSpriteMng.Show(picture.GetHandle(), true);
    for (int i = 0; i < kAnimationFrames - 1; ++i) gPelSpriteMng.Update(kFrame);
    EXPECT_TRUE(slot.flags.fadingIn);
    for (int i = 0; i < 3; ++i) gPelSpriteMng.Update(kFrame);
    EXPECT_FALSE(slot.flags.fadingIn);
    EXPECT_EQ(slot.Instance()->GetAnimation()->name, "NOMAL");
}

TEST_F(Sprites, OneWithoutItsFileFadesOutAllTheSame) {
    CPelObject missing;
    missing.Load(PelObjectId::WinPicture);
    missing.Show();
    missing.Hide();
    EXPECT_EQ(FramesUntilHidden(*missing.GetSlot()), 255 / 5);
}

TEST_F(Sprites, ALongFrameMovesAndFadesByAFifthOfASecondAndMayLeaveTheScreen) {
    const int handle = gPelSpriteMng.Create(std::nullopt, PelObjectId::TutorialText);
    const PelSpriteSlot& slot = gPelSpriteMng.GetSlot(handle);
    gPelSpriteMng.MoveTo(handle, {10, 550}, {-50, 550});
    gPelSpriteMng.Show(handle, true);

    gPelSpriteMng.Update(0.5f);
    EXPECT_EQ(slot.position, (Point{10 - 41, 550}));
    EXPECT_EQ(slot.alpha, 42);
    gPelSpriteMng.Update(0.5f);
    EXPECT_EQ(slot.position, (Point{-50, 550}));
    EXPECT_FALSE(slot.flags.moving);
}

TEST_F(Sprites, AnObjectThatGotNoSlotDoesNothing) {
    for (int i = 1; i < CPelSpriteMng::kSlotCount; ++i) gPelSpriteMng.Create(std::nullopt, PelObjectId::TutorialText);
    CPelObject late;
    EXPECT_EQ(late.Load(PelObjectId::ResultPicture), CPelSpriteMng::kNoSlot);
    late.Show();
    EXPECT_EQ(late.FindMarker("REST"), std::nullopt);
}

/// Each glyph is a block whose red tells its number.
class Digits : public Sprites {
protected:
    Digits() {
        for (const char* prefix : {"font_s/FONT_S", "font_l/FONT_L", "font_ll/FONT_LL"}) {
            for (int glyph = 0; glyph < 10; ++glyph) WriteGlyph(Format("%s_%02d", prefix, glyph), glyph, 8);
        }
        WriteGlyph("font_s/FONT_S_KUGIRI", CPelNumberMng::kSeparator, 8);
    }

    void WriteGlyph(const std::string& name, int glyph, int size) {
        screen.WriteTga("image/" + name + ".tga", size, size,
                        [=](int, int) { return 0xFF000000 | (glyph + 1) * 20 << 16; });
    }

    /// The figures that begin at these pixels of the markers' row.
    std::vector<int> FiguresAt(HudDigits& digits, std::initializer_list<int> columns, int row = 20) {
        digits.DrawQueued();
        const gfx::Image image = screen.Flush();
        const auto figureAt = [&](int x) { return static_cast<int>(image.ArgbAt(x, row) >> 16 & 0xFF) / 20 - 1; };
        std::vector<int> figures;
        for (const int x : columns) figures.push_back(figureAt(x - 1) == kNoFigure ? figureAt(x) : 99);
        return figures;
    }

    void DrawPicture() {
        picture.Show();
        gPelSpriteMng.Update(kFrame);
        screen.Flush();
    }
};

TEST_F(Digits, TimesStandAtTheirMarkersOnceThePictureIsDrawn) {
    HudDigits digits;
    digits.DrawTimeDigits(picture, DigitSize::S, 185670);
    EXPECT_EQ(FiguresAt(digits, {10}), std::vector{kNoFigure});

    DrawPicture();
    digits.DrawTimeDigits(picture, DigitSize::S, 185670);
    EXPECT_EQ(FiguresAt(digits, {10, 27, 60, 77, 110, 127}), (std::vector{0, 3, 0, 5, 6, 7}));
    digits.DrawTimeDigits(picture, DigitSize::S, 3600000 + 12 * 60000 + 48910);
    EXPECT_EQ(FiguresAt(digits, {10, 27, 60, 77, 110, 127}), (std::vector{1, 2, 4, 8, 9, 1}));
    digits.DrawTimeDigits(picture, DigitSize::L, 185670);
    EXPECT_EQ(FiguresAt(digits, {10, 46, 60, 96, 110, 146}), (std::vector{0, 3, 0, 5, 6, 7}));
}

TEST_F(Digits, FollowTheScreenScale) {
    SetScreenScaleX(1.5f);
    SetScreenScaleY(1.5f);
    DrawPicture();
    HudDigits digits;
    digits.DrawTimeDigits(picture, DigitSize::S, 185670);
    digits.DrawRestDigit(picture, 14);
    EXPECT_EQ(FiguresAt(digits, {15, 15 + 24 + 1, 465}, 30), (std::vector{0, 3, 4}));
}

TEST_F(Digits, BadGlyphsAreSkippedAndTooLargeAFigureIsTheSeparator) {
    screen.WriteData("image/font_s/FONT_S_00.tga", Bytes(5));
    WriteGlyph("font_s/FONT_S_07", 7, 32);
    DrawPicture();
    HudDigits digits;

    digits.DrawFpsDigits(picture, DigitSize::S, 1234, 0);
    EXPECT_EQ(FiguresAt(digits, {160, 210, 260}), (std::vector{CPelNumberMng::kSeparator, 3, 4}));
    digits.DrawFpsDigits(picture, DigitSize::S, 75, 0);
    EXPECT_EQ(FiguresAt(digits, {160, 210, 260}), (std::vector{kNoFigure, kNoFigure, 5}));
}

TEST(FpsMeter, AveragesEachSecondAcrossTheClocksWrap) {
    const std::uint32_t start = 0xFFFFFA00;
    FpsMeter meter(start);
    meter.MeasureFps(start, 50);
    for (std::uint32_t time = 20; time <= 10000; time += 20) meter.MeasureFps(start + time, time <= 5000 ? 50 : 30);

    EXPECT_EQ(meter.Shown(), 30);
    EXPECT_EQ(meter.Average(), (49 + 4 * 50 + 5 * 30 + 30) / 10);
}

}  // namespace
