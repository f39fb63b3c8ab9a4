#include <gmock/gmock.h>

#include <map>

#include "game/world/host_world_seq.h"
#include "play/playground.h"
#include "renderer/objects/render_lists.h"
#include "renderer/textures/texture_manager.h"
#include "support/play/scripted_player.h"
#include "ui2d/draw/yat_cags.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/pel_object.h"
#include "ui2d/screens/pel_sprite_mng.h"

namespace test {
namespace {

using namespace platform::key;

const GameOptions kStepByStep{.draw = false, .frameSeconds = SoloGame::kStepSeconds};

int Round() {
    return GetHostWorldSeq()->Round();
}

std::vector<CNetTag*> Monoliths() {
    return AllOfKind(model_kind::kMonolith);
}

class WholeGame : public Playground {
protected:
    WholeGame() : Playground(kStepByStep) {}

    /// Lets a ball fall on the first monolith, and takes it away again.
    void SmashAMonolith() {
        const CNetTag& monolith = *Monoliths().front();
        const CNetTag& ball = *StageObjects("ball").back();
        const ObjectKey key = monolith.Key();
        Put(ball, monolith.GetPosition() - Vec3{0, 5, 0}, {0, 15, 0});
        std::ignore = game.RunUntil([=] { return !GetNetTagMng()->FindByKey(key); }, 0.5);
        Put(ball, {24, -0.4f, 24});
    }

    /// Where everything is after a fixed run of keys.
    std::vector<Vec3> PlayAnOpening() {
        for (const int key : {'Z', 'Z', 'Z'}) {
            game.Tap(key, 3);
            game.RunSeconds(3);
        }
        game.Tap(kLeft, 30);
        game.RunSeconds(3);

        std::vector<Vec3> places{Player().GetPosition()};
        for (const CNetTag* thing : StageObjects("")) places.push_back(thing->GetPosition());
        return places;
    }
};

TEST_F(WholeGame, TheRoundsLeadToTheResultAndThatToTheTitle) {
    // To play them all with the keys takes ten minutes of the game's time.
    constexpr int kRoundsPlayedWithKeys = 2;
    for (CNetTag* totem : StageObjects("totem")) totem->record.hitCheckFlag = false;

    ScriptedPlayer player(game);
    for (int tries = 0; Round() < kRoundsPlayedWithKeys || !Monoliths().empty(); ++tries) {
        ASSERT_LT(tries, 50);
        player.AttackAMonolith();
    }

    Put(Player(), {-23, -1.1f, 23});
    for (int tries = 0; CurrentScreen() == Screen::Game; ++tries) {
        ASSERT_LT(tries, 1000);
        if (!Monoliths().empty()) SmashAMonolith();
        game.RunSeconds(0.3);
    }
    ASSERT_TRUE(game.Reach(Screen::Result));
    EXPECT_EQ(Round(), 12);

    game.RunSeconds(2.1);
    game.Tap(kSpace);
    EXPECT_TRUE(game.Reach(Screen::Title, 3));
}

TEST_F(WholeGame, AGameLostInTheStepOfTheLastRoundShowsItsPictureUnderTheResult) {
    constexpr int kLastRound = 12;
    for (CNetTag* totem : StageObjects("totem")) totem->record.hitCheckFlag = false;
    Put(Player(), {-23, -1.1f, 23});
    for (int tries = 0; Round() < kLastRound; ++tries) {
        ASSERT_LT(tries, 20000);
        if (!Monoliths().empty()) SmashAMonolith();
        game.RunFrames();
    }
    ASSERT_EQ(CurrentScreen(), Screen::Game) << "the screens have not seen the last round yet";

    GetNetTagMng()->RemoveAndRelease(Player().Key());
    game.RunFrames();
    EXPECT_EQ(CurrentScreen(), Screen::ResultEntry);
    const auto shown = [](PelObjectId id) { return gpPelInterface->FindObject(id)->GetSlot()->flags.shown; };
    EXPECT_TRUE(shown(PelObjectId::GameOverPicture) && shown(PelObjectId::ResultPicture));
    EXPECT_TRUE(game.Reach(Screen::Result));
}

TEST_F(WholeGame, AMonsterEndsTheGameOfAPassivePlayerAndTheNextIsLikeTheFirst) {
    const Vec3 start = Player().GetPosition();
    const std::vector<Vec3> first = PlayAnOpening();
    ASSERT_GT(Length(first.front() - start), 1);

    // A few blows' worth; a whole life would take minutes.
    GetNetTagMng()->SetDynamicParams(Player().Key(), {.fieldMask = param_bit::kLife, .life = 25});
    ASSERT_NE(WakeMonster(), nullptr);
    ASSERT_EQ(Life(Player()), 25);
    ASSERT_TRUE(game.Reach(Screen::GameOver, 600)) << "life " << Life(Player());
    EXPECT_LT(Life(Player()), 1);
    EXPECT_EQ(Round(), 1);
    ASSERT_TRUE(game.Reach(Screen::Title, 13));

    ASSERT_NO_FATAL_FAILURE(SetUp());
    EXPECT_EQ(Life(Player()), 100);
    EXPECT_TRUE(AllOfKind(model_kind::kMonster).empty());
    EXPECT_EQ(Round(), 0);
    const std::vector<Vec3> second = PlayAnOpening();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_LT(Length(second[i] - first[i]), 0.01f) << "object " << i;
    EXPECT_TRUE(game.RunUntil([] { return Monoliths().size() == 1; }, 5));
    EXPECT_NE(WakeMonster(), nullptr);
}

/// Of the one who plays, and the screen shows them.
void ExpectAFreshGame() {
    EXPECT_EQ(Life(Player()), 100);
    EXPECT_EQ(Round(), 0);
    EXPECT_TRUE(AllOfKind(model_kind::kMonster).empty());
    EXPECT_TRUE(Monoliths().empty());
}

TEST(APerson, PlaysByKeysBreaksMonolithsWakesAMonsterTakesItsBlowsAndBeginsAgain) {
    // Enough to see a few rounds come; it takes a person some minutes of the game's time.
    constexpr int kMonolithsToBreak = 3;
    constexpr int kTries = 60;

    SoloGame game(kStepByStep);
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.StartAGame());
    ExpectAFreshGame();
    for (int tries = 0; player.MonolithsBroken() < kMonolithsToBreak; ++tries) {
        ASSERT_LT(tries, kTries) << player.MonolithsBroken() << " broken with " << player.Throws() << " throws";
        ASSERT_EQ(CurrentScreen(), Screen::Game);
        player.AttackAMonolith();
    }
    EXPECT_EQ(player.RoundsSeen(), Round());
    EXPECT_GE(player.Catches(), player.Throws());

    // A ball that rolled on may have woken one already.
    for (int tries = 0; AllOfKind(model_kind::kMonster).empty(); ++tries) {
        ASSERT_LT(tries, 5);
        player.WakeTheMonster();
    }
    for (int tries = 0; player.TimesFelled() == 0 && CurrentScreen() == Screen::Game; ++tries) {
        ASSERT_LT(tries, kTries);
        player.AttackAMonolith();
    }
    EXPECT_GE(player.TimesFelled(), 1);
    EXPECT_LT(Life(Player()), 100);

    // Then it plays on until the game ends.
    for (int tries = 0; CurrentScreen() == Screen::Game; ++tries) {
        ASSERT_LT(tries, 4 * kTries);
        player.AttackAMonolith();
    }
    ASSERT_TRUE(game.Reach(Screen::GameOver, 5) || game.Reach(Screen::Result, 5));
    ASSERT_TRUE(player.LeaveTheResult());

    ASSERT_TRUE(player.StartAGame());
    ExpectAFreshGame();
    for (int tries = 0; tries < kTries / 4 && player.MonolithsBroken() == 0 && CurrentScreen() == Screen::Game; ++tries)
        player.AttackAMonolith();
    EXPECT_GE(player.Throws(), 1);
    EXPECT_THAT(game.FatalStops(), testing::IsEmpty());
}

// Eleven rounds come down; the result shows as the twelfth is spawned. The player wakes a monster when the
// REST digit of the last reads 1, and breaks that monolith with the monster at its back. Some minutes of the game's
// time, about a minute here for each seed.
TEST(APerson, PlaysAllTheRoundsToTheResultAndTakesAMonstersBlowsInTheLast) {
    constexpr int kLastRoundWithMonoliths = 11;
    constexpr int kTries = 400;

    for (const std::uint32_t seed : {1u, 12u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SoloGame game(kStepByStep);
        ScriptedPlayer player(game, seed);
        ASSERT_TRUE(player.StartAGame());
        for (int tries = 0; CurrentScreen() == Screen::Game; ++tries) {
            ASSERT_LT(tries, kTries) << "round " << Round();
            if (!player.WaitForAMonolith()) continue;
            const bool lastStanding = player.RoundsSeen() == kLastRoundWithMonoliths && Monoliths().size() == 1;
            if (lastStanding && AllOfKind(model_kind::kMonster).empty()) {
                player.WakeTheMonster();
            } else {
                player.AttackAMonolith();
            }
        }
        ASSERT_TRUE(game.Reach(Screen::Result, 5)) << "life " << Life(Player());
        EXPECT_EQ(Round(), 12);
        EXPECT_EQ(player.RoundsSeen(), kLastRoundWithMonoliths);
        EXPECT_FALSE(AllOfKind(model_kind::kMonster).empty());
        EXPECT_LT(Life(Player()), 100);
        ASSERT_TRUE(player.LeaveTheResult());
        ASSERT_TRUE(player.StartAGame());
        ExpectAFreshGame();
    }
}

/// How many of each kind of thing that a stage or a screen might leave behind there are.
std::map<std::string, std::size_t> Holdings() {
    std::size_t sprites = 0;
    for (int slot = 0; slot < CPelSpriteMng::kSlotCount; ++slot)
        sprites += gPelSpriteMng.GetSlot(slot).kind != PelSpriteSlot::Kind::Free;

    const AgRenderLists& lists = agRenderLists();
    return {{"sprites", sprites},
            {"sprite sets", gpYatCAGS->GetSetCount()},
            {"textures", agTextureRecordCount()},
            {"mesh sets", lists.meshSets.size()},
            {"instances", lists.instances.size()},
            {"nodes", lists.rootNodes.size()},
            {"lights", lists.lights.size()},
            {"cameras", lists.cameras.size()}};
}

TEST(Unattended, TheTitleAndTheDemoTakeTurnsAndLeaveNothingBehind) {
    using enum Screen;
    struct Stay {
        Screen screen;
        double leastSeconds;
        double mostSeconds;
    };
    // The demo's script ends it well before the limit of three minutes. How long the loading takes is the machine's
    // affair. Screens that do not outlast a frame cannot be seen from here.
    constexpr Stay kCycle[] = {{Title, 19.5, 20.5},
                               {AutoDemoEntry1, 0.5, 1.5},
                               {AutoDemo, 15, 120},
                               {AutoDemoResult, 9.5, 10.5},
                               {FadeOut, 0.5, 1.5}};

    SoloGame game(kStepByStep);
    std::map<std::string, std::size_t> held[2];
    for (auto& holdings : held) {
        for (const Stay& stay : kCycle) {
            SCOPED_TRACE(static_cast<int>(stay.screen));
            ASSERT_TRUE(game.Reach(stay.screen, 3));
            const auto left = [&] { return CurrentScreen() != stay.screen; };
            EXPECT_FALSE(game.RunUntil(left, stay.leastSeconds));
            ASSERT_TRUE(game.RunUntil(left, stay.mostSeconds - stay.leastSeconds));
        }
        ASSERT_TRUE(game.Reach(Title, 3));
        holdings = Holdings();
    }
    EXPECT_EQ(held[1], held[0]);
    EXPECT_THAT(game.FatalStops(), testing::IsEmpty());
}

}  // namespace
}  // namespace test
