#include <gmock/gmock.h>

#include <cstdlib>

#include "core/util/config_file.h"
#include "platform/os/file.h"
#include "support/content/installation.h"
#include "support/game/running_game.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

namespace key = platform::key;

// On each button, beside its label.
constexpr platform::Point kStart{515, 392}, kDemo{515, 450}, kExit{515, 508}, kNoButton{700, 560};

/// The whole game on the generated data, at its title.
class TitleMenu : public testing::Test {
protected:
    void Start(const test::GameOptions& options = {}) {
        game.reset();
        game.emplace(installation.Path(), options);
        ASSERT_TRUE(Reaches(Screen::Title));
        game->RunFrames(2);
    }

    void TearDown() override { EXPECT_THAT(game->FatalStops(), testing::IsEmpty()); }

    bool Reaches(Screen screen) {
        return game->RunUntil([screen] { return gpPelInterface->GetState() == screen; }, 10);
    }

    /// The three buttons from the top: '*' for one that is lit orange, '-' for one at rest.
    std::string LitButtons() {
        game->RunFrames(2);
        const gfx::Image picture = game->Picture();
        std::string lit;
        for (const platform::Point point : {kStart, kDemo, kExit}) {
            const gfx::Color& colour = picture.pixels[point.y * picture.width + point.x];
            lit += colour.r > colour.b ? '*' : '-';
        }
        return lit;
    }

    /// Runs on until another second of sound has been put out, and gives its loudest sample.
    int Listen() {
        constexpr std::size_t kBytesPerSecond = 44100 * 2 * sizeof(std::int16_t);
        const std::size_t end = platform::FileSize(soundFile).value_or(0) + kBytesPerSecond;
        game->RunFrames(2);
        EXPECT_TRUE(WaitUntil([&] { return platform::FileSize(soundFile) >= end; }));

        const Bytes sound = platform::ReadFile(soundFile).value();
        ByteReader samples(sound);
        int loudest = 0;
        for (samples.Seek(heard); heard + 2 <= sound.size(); heard += 2)
            loudest = std::max(loudest, std::abs(samples.I16()));
        return loudest;
    }

    test::Installation installation;
    std::filesystem::path soundFile = installation / "sound.raw";
    std::size_t heard = 0;  ///< Bytes of that file.
    std::optional<test::RunningGame> game;
};

TEST_F(TitleMenu, LooksTheSameFromTheArchiveAndFromPlainFiles) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const gfx::Image fromArchive = game->Picture();
    test::KeepPicture(fromArchive, "title");
    EXPECT_GT(test::CountPixels(fromArchive, 0xFF7F1F, 24), 2000) << "the logo's orange";

    std::filesystem::remove_all(installation / "data");
    ASSERT_EQ(std::system(("'" MAKE_CONTENT "' --plain '" + (installation / "data").string() + "'").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(game->Picture().pixels == fromArchive.pixels);
}

TEST_F(TitleMenu, ButtonsAnswerThePointer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& [point, lit] : {std::pair{kStart, "*--"}, {kDemo, "-*-"}, {kExit, "--*"}, {kNoButton, "---"}}) {
        game->MoveMouse(point);
        EXPECT_EQ(LitButtons(), lit);
    }
    game->Click(kNoButton);
    EXPECT_EQ(gpPelInterface->GetState(), Screen::Title);
    game->Click(kStart);
    EXPECT_TRUE(Reaches(Screen::GameEntry1));
}

TEST_F(TitleMenu, ButtonsAnswerTheKeys) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& [pressed, lit] : {std::pair{key::kDown, "*--"},
                                       {key::kDown, "-*-"},
                                       {key::kUp, "*--"},
                                       {key::kDown, "-*-"},
                                       {key::kDown, "--*"}}) {
        game->Tap(pressed);
        EXPECT_EQ(LitButtons(), lit);
    }
    game->Tap(key::kEnter);
    EXPECT_FALSE(game->RunSeconds(5)) << "the last button ends the program";
}

TEST_F(TitleMenu, HoverAndConfirmAreHeard) {
    constexpr int kAudible = 1000;
    ASSERT_NO_FATAL_FAILURE(Start({.soundFile = soundFile}));
    EXPECT_EQ(Listen(), 0);
    game->MoveMouse(kStart);
    EXPECT_GT(Listen(), kAudible);
    EXPECT_EQ(Listen(), 0);
    game->Click(kStart);
    EXPECT_GT(Listen(), kAudible);
}

TEST_F(TitleMenu, IsSilentWithTheSoundSwitchedOff) {
    ASSERT_TRUE(ConfigFile(installation / "QX/config.ini", "ZYN DEMO").Write("SOUND", "0"));
    ASSERT_NO_FATAL_FAILURE(Start({.soundFile = soundFile}));
    game->Click(kStart);
    EXPECT_EQ(gpPelInterface->GetState(), Screen::FadeOut);
    EXPECT_EQ(Listen(), 0);
}

}  // namespace
