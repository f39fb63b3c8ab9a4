#include "game/camera/wq_effect.h"
#include "physics/engine/contacts/collision_listener.h"
#include "physics/engine/contacts/contact_result.h"
#include "physics/engine/phys_object.h"
#include "physics/game/object_records.h"
#include "play/playground.h"

namespace test {
namespace {

using namespace platform::key;
using namespace motion_state;

using Fighting = Playground;

TEST_F(Fighting, AHardHitFellsThePlayerWhoGetsUpOnWalking) {
    CNetTag& ball = *StageObjects("ball").at(0);
    Put(ball, Player().GetPosition() + Vec3{-1.5f, -0.4f, 0}, {12, 0, 0});
    ASSERT_TRUE(RunUntilState(Player(), kKnockedDown, 1));
    game.RunSeconds(3);
    EXPECT_NEAR(Life(Player()), 89, 1);
    EXPECT_LT(-Limb(Player(), "col_head").y, 0.6f);

    Put(ball, {20, -0.4f, 20});
    game.Press(kRight);
    ASSERT_TRUE(RunUntilState(Player(), kGetUp, 1));
    ASSERT_TRUE(RunUntilState(Player(), kWalk, 3));
    game.RunSeconds(1);
    game.Release(kRight);
    game.RunSeconds(1);
    EXPECT_TRUE(IsStanding(Player()));
}

TEST_F(Fighting, AStruckTotemWakesOneMonsterThatChasesAndStrikes) {
    HoldRoundsBack();
    game.RunSeconds(3);
    ASSERT_TRUE(AllOfKind(model_kind::kMonster).empty());
    const CNetTag* monster = WakeMonster();
    ASSERT_NE(monster, nullptr);
    WakeMonster();
    game.RunSeconds(2);
    EXPECT_EQ(AllOfKind(model_kind::kMonster).size(), 1u);
    for (const CNetTag* ball : StageObjects("ball")) Put(*ball, {ball->Key().id * 2.0f - 20, -0.4f, -32});

    const auto struckByMonster = [&] {
        return monster->record.motionState == kAttack && Player().record.motionState == kKnockedDown;
    };
    ASSERT_TRUE(game.RunUntil(struckByMonster, 240));
    game.RunSeconds(0.1);
    EXPECT_LE(Life(Player()), 95);
    EXPECT_EQ(Life(*monster), 100);
}

TEST_F(Fighting, AKickFlashesUnlessTheKickerStillBearsAHitFromTheOneItKicks) {
    CNetTag* monster = WakeMonster();
    ASSERT_NE(monster, nullptr);
    PhysObject& foot = *FindSimplexMemberByName(*Player().GetObject(), "col_r_foot");
    ContactResult kick{.owner1 = &foot, .owner2 = MainBody(*monster).Owner()};
    kick.contacts.PushBack({.normal = {0, 0, -1}, .position = monster->GetPosition()});
    const auto flashing = [&] { return game.Frame().GetEffects()->IsFlashing(); };

    const struct {
        bool kickerStruck;
        bool kickedStruck;
        bool flashes;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, true}};
    for (const auto& [kickerStruck, kickedStruck, flashes] : cases) {
        SCOPED_TRACE(testing::Message() << "kicker struck " << kickerStruck << ", kicked struck " << kickedStruck);
        ASSERT_TRUE(game.RunUntil([&] { return !flashing(); }, 1));
        Player().record.hits.clear();
        monster->record.hits.clear();
        if (kickerStruck) AddHitInfo(Player().record, monster->Key(), {1, 0, 0}, true);
        if (kickedStruck) AddHitInfo(monster->record, Player().Key(), {1, 0, 0}, true);

        foot.record->striking = true;
        foot.listener->OnContactBegin(kick);
        EXPECT_EQ(flashing(), flashes);
        EXPECT_NE(FindHitInfo(monster->record, Player().Key()), nullptr);
    }
}

TEST_F(Fighting, AThrownBallHurtsTheMonsterWhichThenComesOnAgain) {
    const CNetTag* monster = WakeMonster();
    ASSERT_NE(monster, nullptr);
    game.RunSeconds(2);
    const int life = Life(*monster);

    Put(*StageObjects("ball").at(0), monster->GetPosition() + Vec3{-1.8f, -0.2f, 0}, {17, 0, 0});
    ASSERT_TRUE(RunUntilState(*monster, kStaggered, 1));
    game.RunSeconds(0.1);
    EXPECT_NEAR(life - Life(*monster), 16, 2);
    ASSERT_TRUE(RunUntilState(*monster, kWalk, 60));
    game.RunSeconds(2);
    EXPECT_LT(Tilt(*monster), 30);
    EXPECT_GT(Height(*monster), 1.4f);
}

}  // namespace
}  // namespace test
