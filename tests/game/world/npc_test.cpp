#include <gmock/gmock.h>

#include "core/util/geometry.h"
#include "core/util/random.h"
#include "game/camera/pel_camera_mng.h"
#include "game/command/command_manager.h"
#include "game/npc/npc_manager.h"
#include "game/npc/pel_multi_action_mng.h"
#include "game/world/loose_tags.h"
#include "game/world/world_time_manager.h"
#include "support/content/installation.h"
#include "support/fatal_stop_log.h"
#include "support/game/running_game.h"
#include "support/hex_bytes.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Kind = NpcRecordKind;

TEST(NpcRecords, AreStoredAsWrittenByHand) {
    const Bytes file = Hex("0100 0300 0700 0900  0000803f 00000040 000040c0  000080bf 00000000 0000003f");
    const NpcRecord record{.marker = 1,
                           .kind = Kind::MovePoint,
                           .kindCopy = 7,
                           .reserved = 9,
                           .point = {1, 2, -3},
                           .extra = {-1, 0, 0.5f}};
    EXPECT_THAT(ReadNpcRecords(file + Bytes(31, 7)), ElementsAre(record));
    EXPECT_EQ(WriteNpcRecords({&record, 1}), file);
}

TEST(NpcRecords, OnlyTheFirstThreeScriptsAreLoaded) {
    TempDir folder;
    folder.Write("data/media/action01.npc", Bytes(64, 0));
    folder.Write("data/media/action03.npc", Bytes(64, 0));
    folder.Write("run/config.ini", "");
    folder.Enter("run");

    CPelMultiActionMng scripts;
    EXPECT_EQ(scripts.Load(1).size(), 2U);
    EXPECT_THAT(scripts.Load(2), IsEmpty());
    EXPECT_THAT(scripts.Load(3), IsEmpty());
}

TEST(ThinkModes, OneDrawIsHeldAgainstEachWeight) {
    using enum ThinkMode;
    const std::tuple<int, int, ThinkMode> cases[] = {
        {2, 3276, Rest}, {2, 3277, Wander},   {2, 6553, Wander},    {2, 6554, StartScript1},
        {3, 3640, Rest}, {3, 3641, Approach}, {3, 21845, Approach}, {3, 21846, Wander},
    };
    for (const auto& [modelKind, draw, mode] : cases) EXPECT_EQ(Select_AiActionMode(modelKind, draw), mode) << draw;

    const FatalStopLog stops;
    EXPECT_EQ(Select_AiActionMode(4, 0), Choose);
    EXPECT_FALSE(IsAiActionModeAllowed(Rest, 6));
    EXPECT_THAT(stops.Messages(), ElementsAre(HasSubstr("有効確率"), HasSubstr("iModelKind=6")));
}

/// The game's services with no frame ever run, so the NPCs see only what a test puts before them, and only what it
/// puts there before `AddNpc`.
class Npcs : public testing::Test {
protected:
    static constexpr ObjectKey kOwn{ID_KEY_DOLL, 3};

    /// Sets the step time to one whose draw lies in the range.
    void DrawBetween(int low, int high) {
        int index = 0;
        while (GetRandomFromTable(index) < low || GetRandomFromTable(index) > high) ++index;
        GetWorldTimeManager()->SetTarget(100.0, 1.0f);
        GetWorldTimeManager()->SetTime(100.0);
        game_.Frame().SetStepTime((index + 0.5) / 100.0);
    }

    ThinkMode Think(bool due = true, float dt = 0.01f) {
        npcs_.ThinkAll(dt, due);
        return npcs_.Count() > 0 ? Npc().Mode() : ThinkMode::Finished;
    }

    void AddNpc() { ASSERT_EQ(npcs_.AddNpc(kOwn), 0); }
    CPelAIObj& Npc() { return *npcs_.GetAt(0); }
    const ZYN_COMMAND* LastSent() { return GetWSeq()->GetCommandManager().Sender().LastSent(kOwn); }
    CommandValues Order() { return LastSent() != nullptr ? LastSent()->values : CommandValues{}; }

    void SetUp() override { GetWSeq()->GetCommandManager().Sender().load = {1.0f, 2.0f}; }
    void TearDown() override { EXPECT_THAT(game_.FatalStops(), IsEmpty()); }

    test::Installation installation_;
    test::RunningGame game_{installation_.Path(), {.draw = false}};
    LooseTags tags_;
    PerceptionAI::NpcManager npcs_;
};

TEST_F(Npcs, AMonsterWalksUpToTheNearestCharacterFacesItAndStrikes) {
    CNetTag& monster = tags_.AddDoll(3, {0, -1, 0}, model_kind::kMonster);
    tags_.AddDoll(4, {0, -1, 20});
    CNetTag& player = tags_.AddDoll(2, {10, -1, 0});
    AddNpc();
    tags_.AddDoll(5, {0, -1, -3});
    DrawBetween(5000, 20000);

    EXPECT_EQ(Think(false), ThinkMode::Approach);
    EXPECT_EQ(LastSent(), nullptr);
    Think();
    EXPECT_EQ(Order().direction, (Vec3{1, 0, 0})) << "a character that came after the monster is not there for it";
    EXPECT_EQ(Order().speed, 1.5f);

    LooseTags::Place(player, {1.5f, -1, 0});
    EXPECT_EQ(Think(), ThinkMode::Approach);
    EXPECT_EQ(Order().speed, 0.0f);
    EXPECT_FLOAT_EQ(Order().yaw, kHalfPi);

    LooseTags::Place(player, {0.1f, -1, -1.5f});
    EXPECT_EQ(Think(), ThinkMode::AwaitAttack);
    EXPECT_EQ(Order().action, action_id::kAttackRight);
    LooseTags::SetMotion(monster, motion_state::kAttack, 1.0f);
    EXPECT_EQ(Think(false), ThinkMode::Rest);
    EXPECT_EQ(Think(true, 1.0f), ThinkMode::Choose);
    EXPECT_EQ(Order().motionState, motion_state::kIdle);
}

TEST_F(Npcs, ABlowKeepsItDownAndDeathFreezesIt) {
    CNetTag& monster = tags_.AddDoll(3, {}, model_kind::kMonster);
    AddNpc();
    DrawBetween(5000, 20000);
    EXPECT_EQ(Think(), ThinkMode::Wander) << "there is nobody to approach";

    LooseTags::SetMotion(monster, motion_state::kKnockedDown);
    int thinks = 0;
    while (Think() == ThinkMode::Lie) ASSERT_LT(++thinks, 1000);
    EXPECT_EQ(thinks, 121);

    monster.record.currentParams.life = 0;
    EXPECT_EQ(Think(true, 10.0f), ThinkMode::Rest);
}

TEST_F(Npcs, AScriptGivenBeforeItsCharacterExistsRunsFetchesAndEnds) {
    const NpcRecord script[] = {
        {.kind = Kind::MovePoint, .point = {0, 1, -3}, .extra = {1, 0, 0}},
        {.kind = Kind::Camera, .point = {0, 2, 5}},
        {.kind = Kind::Catch},
        {.kind = Kind::EndPoint, .point = {-1, -1, 0}},
    };
    tags_.AddBall(2, {3, -1, -3});
    tags_.AddBall(3, {0, -1, -8});
    AddNpc();
    Npc().SetScript(script, 4);
    Think();
    CNetTag& doll = tags_.AddDoll(3, {0, -1, 0});
    tags_.AddBall(4, {0, -1, -4});

    EXPECT_EQ(Think(), ThinkMode::GoToPoint);
    EXPECT_EQ(Order().action, action_id::kRun);
    EXPECT_TRUE(GetPelCameraMng()->IsInTransition());
    LooseTags::Place(doll, {0, -1, -2.7f});
    EXPECT_EQ(Think(), ThinkMode::Choose);

    EXPECT_EQ(Think(), ThinkMode::FetchBall);
    EXPECT_EQ(Npc().TargetKey().id, 3) << "the nearer ball is off to the side, and the nearest came too late";
    LooseTags::Place(doll, {0, -1, -5.5f});
    EXPECT_EQ(Think(), ThinkMode::Grab);
    EXPECT_EQ(Order().grabTarget.id, 3);

    doll.record.currentParams.binding.target = Order().grabTarget;
    EXPECT_EQ(Think(), ThinkMode::Rest);
    EXPECT_EQ(Think(), ThinkMode::Choose);
    EXPECT_EQ(Think(), ThinkMode::Finished);
    EXPECT_EQ(Order().motionState, motion_state::kIdleHolding);
}

TEST_F(Npcs, OneThatHoldsSomethingThrowsItAtThePlayer) {
    CNetTag& doll = tags_.AddDoll(3, {});
    doll.record.currentParams.binding.target = {ID_KEY_OBSTACLE, 2};
    tags_.AddDoll(2, {0, 0, -5});
    AddNpc();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Think(), ThinkMode::CarryToPartner);
    EXPECT_EQ(Order().action, action_id::kWalkHolding);

    EXPECT_EQ(Think(), ThinkMode::AwaitRelease);
    EXPECT_EQ(LastSent()->mask, command_bit::kMotionState | command_bit::kAction | command_bit::kReleaseAt)
        << "the hands wait for the order to let go";
    EXPECT_EQ(Order().releaseAt, 0.35f);
    LooseTags::SetMotion(doll, motion_state::kThrowStart, 0.4f);
    EXPECT_EQ(Think(), ThinkMode::Rest);
    EXPECT_EQ(std::tuple(Order().motionState, Order().release, Order().releaseAt),
              std::tuple(motion_state::kThrowRelease, 1U, -1.0f));
}

TEST_F(Npcs, TheManagerHoldsTenAndRemovingOneSkipsNoOther) {
    const NpcRecord end{.kind = Kind::EndPoint, .point = {-1, -1, 0}};
    tags_.AddDoll(3, {});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(npcs_.AddNpc(kOwn), i);
    EXPECT_EQ(npcs_.AddNpc(kOwn), -1);

    for (int i = 0; i < 10; ++i) npcs_.GetAt(i)->SetScript({&end, 1}, 1);
    Think();
    EXPECT_EQ(npcs_.Count(), 0);
}

}  // namespace
