#include <gtest/gtest.h>

#include "support/content/installation.h"
#include "support/fatal_stop_log.h"
#include "support/gfx/pictures.h"
#include "support/ui2d/offscreen_2d.h"
#include "ui2d/ags/ags_object.h"
#include "ui2d/draw/ags_sprite.h"
#include "ui2d/draw/yat_draw.h"

namespace {

constexpr gfx::Argb kGround = 0xC8B48C;

/// The generated pictures, played by the game's own 2D library.
class InterfacePictures : public testing::Test {
protected:
    InterfacePictures() { std::filesystem::create_directory_symlink(test::GameDataFolder(), "../data"); }
    void TearDown() override { EXPECT_TRUE(stops.Empty()); }

    static yatSpritePtr Load(const std::string& stem, int animation) {
        return yatSwitchAgsAnimation(yatMakeAgsSprite("../data/image/ags/" + stem + ".AGS", 1, 8), animation);
    }

    gfx::Image Draw(const yatSpritePtr& sprite, float phase = 0) const {
        yatDrawSprite(sprite.get(), {0, 0}, false, phase);
        return screen.Flush(0xFF000000 | kGround);
    }

    static int CountIn(const gfx::Image& picture, const AgsRect& area, gfx::Argb colour) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) count += test::PixelIs(picture, x, y, colour) ? 1 : 0;
        }
        return count;
    }

    static bool IsClear(const gfx::Image& picture, const AgsRect& area) {
        return CountIn(picture, area, kGround) == area.width * area.height;
    }

    FatalStopLog stops;
    test::Offscreen2d screen{800, 600};
};

bool Overlap(const AgsRect& a, const AgsRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(InterfacePictures, EveryAnimationHasTheNameThatItsNumberStandsForAndShowsSomething) {
    const std::vector<std::string> names{"OPEN", "NOMAL", "CLOSE", "PUSH", "MOVER", "NOT FOCUS"};
    const std::pair<int, std::vector<std::string>> filesByAnimationCount[] = {
        {6,
         {"TITLE_MENU_STARTGAME", "TITLE_MENU_BATTLE", "TITLE_MENU_AUTODEMO", "TITLE_MENU_EXIT", "AUTODEMO_RETURN",
          "AUTODEMO_MENU_CANCEL", "AUTODEMO_MENU_EXIT"}},
        {3,
         {"TITLE_SCREEN", "GAMEMODE", "GAMEMODE_", "AUTODEMO", "RESULT", "WIN", "AUTODEMO_RESULT", "GAMEOVER",
          "GAMEOVER_", "KEY_INFO"}},
        {2, {"LOADING"}},
    };
    for (const auto& [count, stems] : filesByAnimationCount) {
        for (const std::string& stem : stems) {
            for (int number = 0; number < count; ++number) {
                SCOPED_TRACE(stem + " " + names[number]);
                const yatSpritePtr sprite = Load(stem, number);
                ASSERT_TRUE(sprite && sprite->GetInstance());
                EXPECT_EQ(sprite->GetInstance()->GetName(), names[number]);
                EXPECT_LT(test::CountPixels(Draw(sprite, 0.5f), kGround), 800 * 600 - 1000);
            }
        }
    }
}

TEST_F(InterfacePictures, EveryNumberHasAPlaceOfItsOwnThatIsLeftClear) {
    const std::vector<std::string> time{"TIME_M10", "TIME_S10", "TIME_SS10"};
    const std::vector<std::string> last{"LASTFPS_S100", "LASTFPS_S10", "LASTFPS_S01"};
    struct Group {
        std::vector<std::string> markers;
        std::string size;
        int width;
    };
    const std::pair<std::string, std::vector<Group>> screens[] = {
        {"GAMEMODE", {{time, "s/FONT_S", 33}, {{"REST"}, "ll/FONT_LL", 64}}},
        {"GAMEMODE_", {{time, "s/FONT_S", 33}, {{"REST"}, "ll/FONT_LL", 64}}},
        {"AUTODEMO", {{{"FPS_S100", "FPS_S10", "FPS_S01"}, "s/FONT_S", 16}, {last, "s/FONT_S", 16}}},
        {"RESULT", {{time, "l/FONT_L", 68}}},
        {"AUTODEMO_RESULT", {{time, "l/FONT_L", 68}, {{"FPS_10", "FPS_01"}, "l/FONT_L", 32}, {last, "l/FONT_L", 32}}},
    };
    for (const auto& [stem, groups] : screens) {
        const yatSpritePtr sprite = Load(stem, 1);
        const gfx::Image picture = Draw(sprite);
        std::vector<AgsRect> taken;
        for (const Group& group : groups) {
            const yatSpritePtr digit = _yatMakeSprite("../data/image/font_" + group.size + "_08.tga", 1, 6);
            ASSERT_TRUE(digit->GetTexture());
            for (const std::string& name : group.markers) {
                SCOPED_TRACE(stem + " " + name);
                const AgsNode* marker = sprite->GetInstance()->FindNode(name);
                ASSERT_TRUE(marker);
                const AgsRect place{marker->GetDrawnRect().x, marker->GetDrawnRect().y, group.width,
                                    digit->GetTexture()->Height()};
                EXPECT_TRUE(IsClear(picture, place));
                for (const AgsRect& other : taken) EXPECT_FALSE(Overlap(place, other));
                taken.push_back(place);
            }
        }
    }
}

TEST_F(InterfacePictures, ButtonsRunDownTheScreenAndNothingCoversThem) {
    const auto placeOf = [this](const std::string& stem) {
        const yatSpritePtr button = Load(stem, 1);
        Draw(button);
        return button->GetInstance()->GetDrawnRect();
    };
    const std::vector titleMenu{placeOf("TITLE_MENU_STARTGAME"), placeOf("TITLE_MENU_AUTODEMO"),
                                placeOf("TITLE_MENU_EXIT")};
    const std::vector gameMenu{placeOf("AUTODEMO_RETURN"), placeOf("AUTODEMO_MENU_CANCEL"),
                               placeOf("AUTODEMO_MENU_EXIT")};
    for (const std::vector<AgsRect>& menu : {titleMenu, gameMenu}) {
        for (std::size_t i = 1; i < menu.size(); ++i) EXPECT_GE(menu[i].y, menu[i - 1].y + menu[i - 1].height);
    }
    for (const char* stem : {"GAMEMODE_", "AUTODEMO", "KEY_INFO"}) {
        const gfx::Image picture = Draw(Load(stem, 1));
        for (const AgsRect& button : gameMenu) EXPECT_TRUE(IsClear(picture, button)) << stem;
    }
}

TEST_F(InterfacePictures, TheChatOfANetworkGameIsLeftClear) {
    for (const char* stem : {"GAMEMODE", "RESULT", "WIN", "GAMEOVER", "KEY_INFO"})
        EXPECT_TRUE(IsClear(Draw(Load(stem, 1)), {0, 330, 200, 270})) << stem;
}

TEST_F(InterfacePictures, BarsFillInProportionToTheirPhase) {
    for (const auto& [stem, animation] : {std::pair{"Gage", 0}, {"LOADING", 1}}) {
        const yatSpritePtr bar = Load(stem, animation);
        const gfx::Image empty = Draw(bar, 0);
        const auto filled = [&](float phase) {
            const gfx::Image picture = Draw(bar, phase);
            float changed = 0;
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) changed += picture.pixels[i] != empty.pixels[i];
            return changed;
        };
        const float full = filled(1);
        ASSERT_GT(full, 200) << stem;
        for (const float phase : {0.25f, 0.75f}) EXPECT_NEAR(filled(phase) / full, phase, 0.15f) << stem;
    }
}

}  // namespace
