#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/window/glyph.h"
#include "support/fatal_stop_log.h"
#include "support/gfx/pictures.h"
#include "support/ui2d/offscreen_2d.h"
#include "ui2d/draw/sprite_queue.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/text/draw_text.h"
#include "ui2d/text/jor_font.h"

namespace {

using testing::ElementsAre;

/// A queued glyph of the 18-pixel font.
struct QueuedGlyph {
    PenPosition pen;  ///< Where a full-width character's pen stood.
    gfx::Argb colour;
};

/// Empties the queue.
std::vector<QueuedGlyph> TakeGlyphs() {
    constexpr int kCell = 32, kCellMargin = (kCell - 18) / 2;
    const auto cellEdge = [](float pixel, float uv) {
        return static_cast<int>(pixel) - static_cast<int>(uv * 1024) % kCell;
    };
    std::vector<QueuedGlyph> glyphs;
    for (const yatRecord* record : yatQueue().GetLayer(kYatDefaultLayer)) {
        const auto& [position, colour, uv] = record->vertices[0];
        glyphs.push_back({{cellEdge(position.x, uv.x) + kCellMargin, cellEdge(position.y, uv.y)}, colour});
    }
    yatResetSpriteQueue();
    return glyphs;
}

template <typename Field>
std::vector<Field> TakeGlyphs(Field QueuedGlyph::*field) {
    std::vector<Field> values;
    for (const QueuedGlyph& glyph : TakeGlyphs()) values.push_back(glyph.*field);
    return values;
}

std::u16string DistinctCharacters(int first, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += static_cast<char16_t>(u'一' + first + i);
    return text;
}

/// The smallest rectangle that holds all pixels that are not black.
gfx::Rect InkOf(const gfx::Image& picture) {
    gfx::Rect ink{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.ArgbAt(x, y) & 0xFFFFFF) == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    return ink;
}

class Font : public testing::Test {
protected:
    static CJorFont& MakeFont(int points, const gfx::Device& device) {
        CreateJorFont(points);
        GetJorFont()->InitDeviceObjects(device);
        return *GetJorFont();
    }
    ~Font() override { DestroyJorFont(); }

    gfx::Image PictureOf(WideText text) {
        font.DrawString(text, {.x = 20, .y = 30});
        return screen.Flush();
    }

    test::Offscreen2d screen{480, 260};
    CJorFont& font = MakeFont(14, screen.Device());
};

TEST_F(Font, SizesGiveTheirHeightsAndCells) {
    CJorFont small(10);
    small.InitDeviceObjects(screen.Device());
    EXPECT_EQ(std::pair(font.GetFontHeight(), font.GetGlyphCache()->GetCellCount()), std::pair(18, 1024));
    EXPECT_EQ(std::pair(small.GetFontHeight(), small.GetGlyphCache()->GetCellCount()), std::pair(12, 4096));

    int y = 6;
    for (CJorFont* each : {&font, &small}) {
        for (const char16_t* line : {u"ようこそZYN DEMOの世界へ！ gjpq_0123",
                                     u"\b\x03色つき\b\x03 \b\x01縁取り outline\b\x01 \b\x0f光る glow\b\x0f 한 ｶﾅ"}) {
            y += each->DrawString(line, {.x = 8, .y = y, .lineSpacing = 4}).height;
        }
        each->SetEffect(TextEffect::Shadow);
        each->SetScale(1.5f);
        y += each->DrawString(u"キーボードの「↑」で前へ移動、うまく狙いを定めて", {.x = 8, .y = y, .wrapWidth = 440})
                 .height +
             8;
    }
    test::KeepPicture(screen.Flush(0xFF305070), "font");
}

/// A screen of other pixels per inch than the usual 96, set before anything in the process asks the desktop.
struct ScreenDensity {
    int pixelsPerInch;
    int largeHeight, smallHeight;  ///< Of 14 and 10 points.
};

class FontOnAScreen : public testing::TestWithParam<ScreenDensity> {
protected:
    FontOnAScreen() { setenv("QT_FONT_DPI", std::to_string(GetParam().pixelsPerInch).c_str(), 1); }
    ~FontOnAScreen() override { DestroyJorFont(); }
};

TEST_P(FontOnAScreen, SizesItsGlyphsForTheScreensPixelsPerInch) {
    test::Offscreen2d screen{64, 64};
    ASSERT_EQ(platform::ScreenPixelsPerInch(), GetParam().pixelsPerInch) << "the desktop was asked too early";
    for (const auto& [points, height] :
         {std::pair(14, GetParam().largeHeight), std::pair(10, GetParam().smallHeight)}) {
        SCOPED_TRACE(points);
        CreateJorFont(points);
        CJorFont& font = *GetJorFont();
        font.InitDeviceObjects(screen.Device());
        EXPECT_EQ(font.GetFontHeight(), height);
        EXPECT_EQ(font.GetGlyphCache()->GetCellSize(), 16);
        EXPECT_EQ(font.DrawString(u"国a\n国", {}),
                  (TextMetrics{{height, height}, 1, height * 3 / 2, height * 2, 2, 1}));
        yatResetSpriteQueue();
    }
}

// Finer than 96 pixels an inch, both sizes take the same 12 pixels.
INSTANTIATE_TEST_SUITE_P(Densities, FontOnAScreen,
                         testing::Values(ScreenDensity{72, 14, 10}, ScreenDensity{84, 16, 10},
                                         ScreenDensity{120, 12, 12}, ScreenDensity{144, 12, 12}),
                         [](const auto& density) { return std::to_string(density.param.pixelsPerInch); });

TEST_F(Font, GlyphsAreRealAndLieWithinTheirAdvance) {
    const gfx::Rect full = InkOf(PictureOf(u"国")), half = InkOf(PictureOf(u"H"));
    EXPECT_TRUE(full.left >= 20 && full.right <= 38 && full.top >= 30 && full.bottom <= 48);
    EXPECT_GE(full.right - full.left, 14);
    EXPECT_TRUE(half.left >= 20 && half.right <= 29);

    const gfx::Rect stroke = InkOf(PictureOf(u"一"));
    EXPECT_GE(stroke.right - stroke.left, 15);
    EXPECT_LE(stroke.bottom - stroke.top, 4);
    EXPECT_NE(PictureOf(u"あ").pixels, PictureOf(u"ぬ").pixels);
}

TEST_F(Font, CentresEachCellOnItsAdvanceAtAnyScale) {
    // The cell's left edge is x + (advance / 2 - cell / 2) x scale; here x is 20, the advances 18 and 9, the cells 32.
    const struct {
        char16_t character;
        float scale, cellLeft;
    } cases[] = {{u'H', 1, 20 + 4.5f - 16}, {u'H', 1.5f, 20 - 11.5f * 1.5f}, {u'国', 1.5f, 20 - 7 * 1.5f}};
    for (const auto& [character, scale, cellLeft] : cases) {
        font.SetScale(scale);
        font.DrawString(std::u16string(1, character), {.x = 20});
        const auto glyphs = yatQueue().GetLayer(kYatDefaultLayer);
        ASSERT_EQ(glyphs.size(), 1u);
        const auto& [position, colour, uv] = glyphs[0]->vertices[0];
        const float inkLeft = std::fmod(uv.x * 1024, 32.0f);
        EXPECT_FLOAT_EQ(position.x - inkLeft * scale, cellLeft)
            << "U+" << std::hex << int{character} << " at " << scale;
        yatResetSpriteQueue();
    }
}

TEST_F(Font, ACharacterOutsideTheCodePageIsReplacedAndTheTextGoesOn) {
    FatalStopLog stops;
    EXPECT_EQ(PictureOf(u"한é後").pixels, PictureOf(u"〓?後").pixels);
    EXPECT_TRUE(stops.Empty());
}

TEST_F(Font, LaysTextOut) {
    const struct {
        const char* name;
        const char16_t* text;
        TextOptions options;
        TextMetrics metrics;  // Pen, last line, width, height, columns, lines.
        std::vector<PenPosition> glyphs;
    } cases[] = {
        {"lines",
         u"ああ\nあ",
         {.x = 100, .startX = 2, .charSpacing = 2, .lineSpacing = 3},
         {{22, 21}, 1, 42, 42, 2, 1},
         {{102, 0}, {122, 0}, {102, 21}}},
        {"wrapping", u"ああああ", {.wrapWidth = 36}, {{36, 18}, 1, 54, 36, 2, 1}, {{0, 0}, {18, 0}, {0, 18}, {18, 18}}},
        {"scrolled", u"ああ\nああ", {.firstLine = 1, .firstColumn = 1}, {{18, 0}, 1, 18, 18, 1, 0}, {{0, 0}}},
        {"height limit", u"あ\nあ\nあ", {.maxHeight = 40}, {{0, 36}, 1, 18, 36, 1, 1}, {{0, 0}, {0, 18}}},
        {"clipped",
         u"あああ\nあ",
         {.clip = TextClip{10, 0, 30, 20}, .wrapWidth = 1},
         {{18, 18}, 1, 36, 18, 1, 1},
         {{18, 0}}},
        {"cursor behind a code",
         u"あ\b\x63ああ",
         {.cursorIndex = 3},
         {{36, 0}, 0, 54, 18, 3, 0},
         {{0, 0}, {18, 0}, {36, 0}}},
        {"escape at the end", u"あ\b", {}, {{18, 0}, 0, 18, 18, 1, 0}, {{0, 0}}},
        {"nothing", nullptr, {.startX = 5}, {}, {}},
    };
    for (auto expected : cases) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(font.DrawString(expected.text, expected.options), expected.metrics);
        EXPECT_EQ(TakeGlyphs(&QueuedGlyph::pen), expected.glyphs);

        expected.options.render = false;
        EXPECT_EQ(font.DrawString(expected.text, expected.options), expected.metrics);
        EXPECT_TRUE(TakeGlyphs().empty());
    }

    EXPECT_EQ(font.CountLines(u"あああ\nあ", {.wrapWidth = 36, .maxHeight = 1}), 2);
    EXPECT_EQ(font.DrawString(u"aあ", {}).width, 9 + 18);
    EXPECT_EQ(font.DrawString(u"aあ\n", {.password = true}).pen, (PenPosition{27, 0}));
    font.SetScale(1.5f);
    EXPECT_EQ(font.DrawString(u"aあ\n", {}), (TextMetrics{{0, 27}, 1, 13 + 27, 27, 2, 1}));
}

TEST_F(Font, ASecondColourCodeEndsTheRun) {
    font.DrawString(u"あ\b\x02あ\b\x12あ\b\x12あ", {.colour = 0x80123456});
    EXPECT_THAT(TakeGlyphs(&QueuedGlyph::colour), ElementsAre(0x80123456, 0xFF5CA2ED, 0x80123456, 0xFFFF0000));
}

TEST_F(Font, EffectsQueueTheirCopiesAndStayOn) {
    font.DrawString(u"\b\x01あ\b\x0fあ", {.colour = 0xC8123456});
    const std::vector<QueuedGlyph> glyphs = TakeGlyphs();
    ASSERT_EQ(glyphs.size(), 9u + 1u);
    EXPECT_EQ(std::tuple(glyphs[0].colour, glyphs[1].colour, glyphs[8].colour),
              std::tuple(0x28123456, 0x14123456, 0xC8123456));
    EXPECT_EQ(glyphs[3].pen, (PenPosition{1, -1}));

    font.DrawString(u"\b\x0f", {});
    font.DrawString(u"あ", {});
    EXPECT_EQ(TakeGlyphs().size(), 17u);

    for (const TextEffect effect : {TextEffect::Shadow, TextEffect::Engraved, TextEffect::Opaque}) {
        font.SetEffect(effect);
        font.DrawString(u"あ", {.colour = 0x10123456});
    }
    EXPECT_THAT(TakeGlyphs(&QueuedGlyph::colour),
                ElementsAre(0x7F000000, 0x10123456, 0x10123456, 0x7F808080, 0xFF123456));
}

TEST_F(Font, CellsAreReusedAcrossFramesButNotWithinOne) {
    const gfx::Image before = PictureOf(u"あ");
    for (int frame = 0; frame < 8; ++frame) {
        font.ClearCellUse();
        font.DrawString(DistinctCharacters(frame % 4 * 750, 750), {});
        EXPECT_EQ(TakeGlyphs().size(), 750u);
    }
    EXPECT_EQ(font.GetGlyphCache()->Find(u'あ'), GlyphCache::kNoCell);
    EXPECT_EQ(PictureOf(u"あ").pixels, before.pixels);

    font.ClearCellUse();
    EXPECT_EQ(font.DrawString(DistinctCharacters(5000, 1100), {.startX = 3}), (TextMetrics{.pen = {3, 0}}));
    EXPECT_EQ(TakeGlyphs().size(), 1023u);
}

TEST_F(Font, DrawFontTextCentres) {
    EXPECT_EQ(DrawFontText(u"あああああ", 400, 300, 0xFFFFFFFF, -1, 2, 0, true), (PenPosition{100, 0}));
    EXPECT_EQ(TakeGlyphs().at(0).pen, (PenPosition{350, 291}));
    DestroyJorFont();
    EXPECT_EQ(DrawFontText(u"あ", 1, 1, 0xFFFFFFFF), PenPosition{});
}

TEST_F(Font, TheTextPassDrawsTheQueuesThatAreDueAndFreesTheCells) {
    struct Frame final : TextPassFrame {
        bool HasWindowManager() const override { return hasManager; }
        bool AreWindowsDrawn() const override { return drawn; }
        void DrawColorTextQueue() override { calls += "colour "; }
        void DrawDebugTextQueue() override { calls += "debug "; }
        bool hasManager = false, drawn = true;
        std::string calls;
    } frame;

    font.DrawString(DistinctCharacters(0, 1023), {});
    DrawTextAll(&frame);
    EXPECT_TRUE(TakeGlyphs().empty());
    EXPECT_NE(font.RegisterGlyph(u'あ'), GlyphCache::kNoCell);

    frame.hasManager = true;
    DrawTextAll(&frame);
    frame.drawn = false;
    DrawTextAll(&frame);
    EXPECT_EQ(frame.calls, "colour debug debug ");
}

}  // namespace
