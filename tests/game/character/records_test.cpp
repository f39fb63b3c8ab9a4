#include <set>

#include "game/character/playground.h"
#include "physics/game/catching.h"
#include "physics/game/data_mng.h"
#include "physics/game/game_listener.h"
#include "renderer/objects/model_instance.h"

using test::Near;

TEST(DataMng, AnswersWithinItsTablesAndGivesDefaultsOutside) {
    const FatalStopLog stops;
    DataMng& data = GetDataMng();
    EXPECT_EQ(data.GetCount(model_kind::kPlayer, TableKind::Feet), 2);
    EXPECT_EQ(data.GetRowWord(model_kind::kMonster, TableKind::Points, 1), "col_L_hand");
    for (const std::int32_t set : {-1, 0, 6, 1 << 30}) EXPECT_EQ(data.GetRow(set, TableKind::Hittable, 0), nullptr);
    EXPECT_EQ(data.GetAttacher(model_kind::kPlayer, TableKind::Attachers, 2), nullptr);
    EXPECT_TRUE(stops.Empty());

    EXPECT_EQ(data.GetAttacher(model_kind::kPlayer, TableKind::Feet, 0), nullptr);
    EXPECT_EQ(data.GetRow(model_kind::kPlayer, TableKind{7}, 0), nullptr);
    EXPECT_EQ(stops.Messages().size(), 2u);

    for (const auto& [motion, action] : {std::pair{0, 21}, {7, 23}, {17, 42}, {19, 1}}) {
        EXPECT_EQ(DataMng::GetMotion(motion), action);
    }
    EXPECT_TRUE(DataMng::TestPartRange(37, 0x4, 0.1f) && DataMng::TestPartRange(37, 0x4, 0.7f));
    EXPECT_FALSE(DataMng::TestPartRange(37, 0x8, 0.5f) || DataMng::TestPartRange(37, 0x4, 0.71f));
    EXPECT_TRUE(DataMng::ArePartsLinked(35, 1) && DataMng::ArePartsLinked(1, 35));
    EXPECT_FALSE(DataMng::ArePartsLinked(35, 36) || DataMng::ArePartsLinked(21, -1));
    EXPECT_EQ(DataMng::GetPartScale(44), 1.0f);
}

TEST(HitList, CountsALastingContactOnceAndForgetsItAfterOneAndAHalfSeconds) {
    NET_TAG tag;
    const ObjectKey ball{ID_KEY_OBSTACLE, 3};
    AddHitInfo(tag, ball, {1, 0, 0}, false);
    AddHitInfo(tag, ball, {2, 0, 0}, true);
    ASSERT_EQ(tag.hits.size(), 1u);
    EXPECT_EQ(tag.hits[0].impact.x, 1.0f);
    EXPECT_FALSE(HasHitInfo(tag, {ID_KEY_OBSTACLE, kAnyId}, /*needFlag=*/true));

    AgeHitInfo(1.0f, tag);
    AddHitInfo(tag, ball, {3, 0, 0}, true);
    EXPECT_EQ(tag.hits[0].age, 0.000001f);
    EXPECT_TRUE(HasHitInfo(tag, {ID_KEY_OBSTACLE, kAnyId}, /*needFlag=*/true));
    EXPECT_EQ(FindHitInfo(tag, {ID_KEY_DOLL, 3}), nullptr);

    AgeHitInfo(1.5f, tag);
    EXPECT_NE(FindHitInfo(tag, ball), nullptr);
    AgeHitInfo(0.0f, tag);
    EXPECT_TRUE(tag.hits.empty());

    const FatalStopLog stops;
    for (int id = 1; id <= 101; ++id) AddHitInfo(tag, {ID_KEY_OBSTACLE, id}, {}, true);
    EXPECT_EQ(tag.hits.size(), 100u);
    EXPECT_EQ(stops.Messages().size(), 1u);
}

using Registry = PlaygroundTest;

TEST_F(Registry, StopsOverBadKeysOfItsOwnButDropsThoseFromTheNetwork) {
    expectsStops = true;
    for (const ObjectKey bad : {ObjectKey{ID_KEY_DOLL, 10001}, {ID_KEY_DOLL, -1}, {eIdKey{2}, 1}}) {
        EXPECT_FALSE(NetTagMng::CanCreate(bad, model_kind::kPlayer));
        Tags().ReceiveCommand({.key = bad, .mask = command_bit::kAction});
    }
    EXPECT_TRUE(NetTagMng::CanCreate({ID_KEY_DOLL, 10000}, model_kind::kMonster));
    EXPECT_FALSE(NetTagMng::CanCreate({ID_KEY_DOLL, 2}, model_kind::kMonolith));
    EXPECT_FALSE(NetTagMng::CanCreate({ID_KEY_OBSTACLE, 500}, model_kind::kPlayer));
    EXPECT_EQ(Tags().Find(ID_KEY_DOLL, 10000), nullptr);
    EXPECT_TRUE(stops.Empty());

    EXPECT_EQ(Tags().Find(ID_KEY_DOLL, 10001), nullptr);
    EXPECT_EQ(Tags().Find(eIdKey{2}, 1), nullptr);
    Tags().SetDynamicParams(AddDoll(2).Key(), {});
    EXPECT_EQ(stops.Messages().size(), 3u);
}

TEST_F(Registry, KeepsAThousandTagsOfAKindInOrderAndForgetsDeletedOnes) {
    std::vector<std::unique_ptr<CNetTag>> tags;
    for (int id = 1; id <= 1001; ++id) {
        tags.push_back(std::make_unique<CNetTag>(nullptr, BuildNetTagRecord({ID_KEY_OBSTACLE, id}, nullptr, false, 0)));
        EXPECT_EQ(Tags().Add(ID_KEY_OBSTACLE, tags.back().get()) != nullptr, id <= 1000);
    }
    tags[0].reset();
    EXPECT_EQ(Tags().Find(ID_KEY_OBSTACLE, 1), nullptr);
    EXPECT_EQ(Tags().GetAt(ID_KEY_OBSTACLE, 0), tags[1].get());
    EXPECT_EQ(Tags().GetAt(ID_KEY_OBSTACLE, 999), nullptr);
}

TEST_F(Registry, JudgesTheMatchByTheLivingPlayers) {
    CNetTag* const dolls[] = {&AddDoll(2), &AddDoll(3, {5, 0, 0}), &AddDoll(4, {10, 0, 0})};
    AddDoll(5, {15, 0, 0}).record.npcFlag = true;
    Play();

    using enum MatchResult;
    const struct {
        std::array<int, 3> lives;
        MatchResult contest, alone;
    } cases[] = {
        {{1, 1, 0}, Running, Running},
        {{1, 0, 0}, Won, Running},
        {{0, 1, 1}, LostOthersPlayOn, LostOthersPlayOn},
        {{0, 1, 0}, LostAndOver, LostOthersPlayOn},
        {{0, 0, 0}, LostAndOver, LostAndOver},
    };
    for (const auto& [lives, contest, alone] : cases) {
        for (int i = 0; i < 3; ++i) dolls[i]->record.currentParams.life = lives[i];
        EXPECT_EQ(Tags().JudgeMatch(dolls[0], false), contest);
        EXPECT_EQ(Tags().JudgeMatch(dolls[0], true), alone);
    }
}

TEST_F(Registry, EasesTheShownLifeByOneAFrame) {
    NET_TAG& doll = AddDoll(2).record;
    Play();
    Tags().StepAll();
    EXPECT_EQ(doll.shownLife, 100);
    doll.currentParams.life = 98;
    for (const int shown : {99, 98, 98}) {
        Tags().StepAll();
        EXPECT_EQ(doll.shownLife, shown);
    }
}

using Records = PlaygroundTest;

TEST_F(Records, NumberTheMembersOfEveryCloneAlikeAndGiveEachHandAJoint) {
    for (const int id : {2, 3}) {
        const ObjectElement& doll = *AddDoll(id).GetObject();
        const PhysObject* const leftHand = FindSimplexMemberByName(doll, "col_l_hand");
        EXPECT_EQ(GetElementRecordKey(leftHand), 4);
        EXPECT_EQ(FindElementRecord(doll, 4), leftHand);
        EXPECT_EQ(FindAttacherIndex(model_kind::kPlayer, 4), 1);
        EXPECT_EQ(FindAttachedRecord(doll, 4)->GetType(), JointType::Fixed);
        EXPECT_TRUE(Near(ComputeCatchCenter(doll, false), kBetweenHands));
        EXPECT_TRUE(Near(ComputeCatchCenter(doll, true), {-0.5f, 0, -1}));
        EXPECT_EQ(doll.record->totalMass, 2.5f);
    }
}

TEST_F(Records, MoveTheMaterialAnimationRoundItsStretch) {
    ObjectElement& ball = *AddBall(2, {}).GetObject();
    const float& time = ball.Simplexes()[0]->GetModel()->materialTimes.at(0);
    ball.record->recordWord = 2;
    ScaleElementParams(ball);
    EXPECT_EQ(time, 400.0f);

    std::set<float> shown;
    for (int i = 0; i < 500; ++i) {
        UpdateObjectParams(ball);
        shown.insert(time);
    }
    EXPECT_EQ(shown.size(), 201u);
    EXPECT_EQ(*shown.begin(), 400.0f);
}

TEST_F(Records, LetASensorFeelOnlyWhatIsClimbable) {
    CNetTag& doll = AddDoll(2);
    PhysObject& sensor = *AddSensorSphere(*doll.GetObject(), nullptr, 0.125f, 0.8f, false).GetPhysObject();
    CreateRealObjectData(sensor, doll.Key(), NextElementNumber(*doll.GetObject()));
    const auto feels = [&](const Vec3& offset) {
        return TestSensorOverlap(doll.Key(), &sensor, {.sensorOffset = offset}, BodyOf(doll));
    };
    CNetTag& step = AddBlock(2, {0, 0, 3}, {2, 2, 2});
    EXPECT_FALSE(feels({0, 0, 2}));
    step.record.climbable = doll.record.climbable = true;
    EXPECT_TRUE(feels({0, 0, 2}));
    EXPECT_FALSE(feels({}));
    EXPECT_FALSE(sensor.IsInSpace());
}

using Listener = PlaygroundTest;

TEST_F(Listener, SetsADollOnTheGroundByItsFeetAlone) {
    const NET_TAG& standing = AddDoll(2, {0, -0.99f, 0}).record;
    const NET_TAG& leaning = AddDoll(3, {10, -5, 0}).record;
    AddBlock(1, {0, 1, 0}, {8, 2, 8});
    AddBlock(2, {10, -5, 1.29f}, {2, 0.5f, 2});
    Play();
    EXPECT_TRUE(standing.onGround);
    // The first three touches once on the ground: both feet, and one of them again.
    EXPECT_EQ(standing.contactIds.size(), 3u);
    EXPECT_EQ(std::set(standing.contactIds.begin(), standing.contactIds.end()).size(), 2u);
    EXPECT_TRUE(leaning.contactBits.any());
    EXPECT_FALSE(leaning.onGround);
}

TEST_F(Listener, TellsAMonolithsHarmfulHitsFromItsLanding) {
    const CNetTag& monolith = AddBlock(20, {0, -0.99f, 0}, {2, 2, 2}, 3, model_kind::kMonolith);
    const CNetTag& floor = AddBlock(1, {0, 1, 0}, {8, 2, 8});
    const CNetTag& ball = AddBall(2, {1.39f, -1, 0});
    BodyOf(monolith).SetLinearVel({0, 4, 0});
    BodyOf(ball).SetLinearVel({-2, 0, 0});
    Play();

    const HIT_INFO* const landing = FindHitInfo(monolith.record, floor.Key());
    const HIT_INFO* const blow = FindHitInfo(monolith.record, ball.Key());
    ASSERT_TRUE(landing && blow);
    EXPECT_FALSE(landing->flag);
    EXPECT_NEAR(Length(landing->impact), 0.15f * 4, 0.01f);
    EXPECT_TRUE(blow->flag);
    EXPECT_TRUE(Near(blow->impact, {-2, 0, 0}));
}
