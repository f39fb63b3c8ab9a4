#include "game/npc/npc_manager.h"
#include "game/npc/pel_ai_obj.h"
#include "play/playground.h"
#include "ui2d/screens/wseq_impl.h"

namespace test {
namespace {

using namespace platform::key;
using namespace motion_state;

using Throwing = Playground;

TEST_F(Throwing, ABallIsPulledInCarriedInBothHandsAndThrown) {
    Put(Player(), {-18, -1.1f, -10});
    FaceForwards();
    CNetTag& ball = *StageObjects("ball").at(0);
    ASSERT_TRUE(Fetch(ball, {0, 0, 5}));
    EXPECT_EQ(Player().record.currentParams.binding.target, ball.Key());

    game.RunSeconds(1);
    game.Press(kUp);
    game.RunSeconds(1);
    const float from = Player().GetPosition().z;
    float gap = 0;
    Watch(2, [&] {
        for (const char* hand : {"col_r_hand", "col_l_hand"})
            gap = std::max(gap, Length(Limb(Player(), hand) - ball.GetPosition()));
    });
    EXPECT_LT(gap, 0.6f);
    EXPECT_GT(Height(ball), 0.7f);
    EXPECT_NEAR((Player().GetPosition().z - from) / 2, 0.8f * 2.25f, 0.35f);
    game.Release(kUp);
    game.RunSeconds(1);

    game.Tap(kGrabKey, 3);
    float speed = 0;
    Watch(0.8, [&] { speed = std::max(speed, MainBody(ball).LinearVel().z); });
    // The game adds 17 to the speed of the hands.
    EXPECT_NEAR(speed, 18, 1.5f);
    game.RunSeconds(1);
    EXPECT_FALSE(Player().record.IsHolding());
    EXPECT_TRUE(IsStanding(Player()));
    EXPECT_EQ(Life(Player()), 100);
}

TEST_F(Throwing, AThinkingCharacterHoldsOnThroughItsThrowUntilItSaysLetGo) {
    Put(Player(), {-18, -1.1f, -10});
    FaceForwards();
    CNetTag& ball = *StageObjects("ball").at(0);
    ASSERT_TRUE(Fetch(ball, {0, 0, 3}));
    game.RunSeconds(1);

    const NpcRecord script[] = {{.kind = NpcRecordKind::Release},
                                {.kind = NpcRecordKind::EndPoint, .point = {-1, -1, 0}}};
    PerceptionAI::NpcManager& npcs = GetWSeq()->GetNpcManager();
    npcs.GetAt(npcs.AddNpc(Player().Key()))->SetScript(script, 2);
    bool threw = false;
    bool heldThroughTheThrow = true;
    float speed = 0;
    Watch(1.5, [&] {
        const bool throwing = Player().record.motionState == kThrowStart;
        threw = threw || throwing;
        heldThroughTheThrow = heldThroughTheThrow && (!throwing || Player().record.IsHolding());
        speed = std::max(speed, MainBody(ball).LinearVel().z);
    });
    EXPECT_TRUE(threw);
    EXPECT_TRUE(heldThroughTheThrow);
    EXPECT_FALSE(Player().record.IsHolding());
    EXPECT_GT(speed, 12);
}

TEST_F(Throwing, ThingsAreCaughtFromAnywhereWithinReachWithoutHarm) {
    const std::pair<const char*, Vec3> cases[] = {{"ball", {0, 0, 1.3f}},
                                                  {"ball", {1.2f, 0, 2.5f}},
                                                  {"ball", {-1.2f, 0, 4}},
                                                  {"ball", {0.6f, 0, 8}},
                                                  {"crate", {0, 0, 3}}};
    HoldRoundsBack();
    for (const auto& [name, offset] : cases) {
        SCOPED_TRACE(testing::Message() << name << " at " << offset.x << ", " << offset.z);
        Put(Player(), {-18, -1.1f, -10});
        FaceForwards();
        CNetTag& thing = *StageObjects(name).at(0);
        ASSERT_TRUE(Fetch(thing, offset));
        game.RunSeconds(1);
        game.Tap(kGrabKey, 3);
        game.RunSeconds(1);
        EXPECT_GT(thing.GetPosition().z - Player().GetPosition().z, 6);
        EXPECT_EQ(Life(Player()), 100);
        Put(thing, {20, -0.4f, 20});
        game.RunSeconds(1.5);
    }
}

TEST_F(Throwing, AThrownBallShattersAMonolithWhoseFragmentsSoonGo) {
    Put(Player(), {-18, -1.1f, -10});
    FaceForwards();
    ASSERT_TRUE(Fetch(*StageObjects("ball").at(0), {0, 0, 3}));
    DropMonolith(Level(Player().GetPosition()) + Facing(Player()) * 10 + Vec3{0, -2, 0}, 2);
    game.RunSeconds(1);

    game.Tap(kGrabKey, 3);
    ASSERT_TRUE(game.RunUntil([] { return !AllOfKind(model_kind::kMonolithFragments).empty(); }, 2));
    EXPECT_TRUE(AllOfKind(model_kind::kMonolith).empty());
    game.RunSeconds(1.3);
    EXPECT_EQ(AllOfKind(model_kind::kMonolithFragments).size(), 1u);
    game.RunSeconds(0.4);
    EXPECT_TRUE(AllOfKind(model_kind::kMonolithFragments).empty());
}

TEST_F(Throwing, MonolithsSurviveTheirDropAndASlowBallButNotAFasterOne) {
    constexpr float kHighestDrop = 5;
    const std::pair<float, Vec3> drops[] = {{1, {-18, 0, -8}}, {2, {18, 0, -8}}, {3, {-6, 0, -16}}, {6, {5, 0, -22}}};
    for (const auto& [scale, spot] : drops) DropMonolith(spot - Vec3{0, scale + kHighestDrop, 0}, scale);
    game.RunSeconds(4);
    ASSERT_EQ(AllOfKind(model_kind::kMonolith).size(), std::size(drops));
    for (const CNetTag* monolith : AllOfKind(model_kind::kMonolith)) EXPECT_LT(Tilt(*monolith), 2);

    const auto strike = [&](float speed) {
        // In the air, a hand's breadth from the face of the smallest.
        Put(*StageObjects("ball").at(0), drops[0].second + Vec3{0, -1.5f, -0.8f}, {0, 0, speed});
        game.RunSeconds(0.3);
        Put(*StageObjects("ball").at(0), {20, -0.4f, 20});
        game.RunSeconds(2);
        return AllOfKind(model_kind::kMonolith).size() < std::size(drops);
    };
    EXPECT_FALSE(strike(1.0f));
    EXPECT_TRUE(strike(1.7f));
}

}  // namespace
}  // namespace test
