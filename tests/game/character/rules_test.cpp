#include "game/character/playground.h"
#include "physics/game/catching.h"
#include "physics/scene/scene_files.h"

using namespace command_bit;
using namespace motion_state;
using test::Near;

namespace {

class Rules : public PlaygroundTest {
protected:
    void Hit(CNetTag& doll, float size) {
        AddHitInfo(doll.record, {ID_KEY_OBSTACLE, ++lastAttacker_}, {size, 0, 0}, true);
        Play();
    }

    static void OrderGrab(const CNetTag& doll, const CNetTag& ball) {
        Order(doll, kGrabbing, action_id::kGrabbing, kRepeat | kGrabTarget | kGrabTries | kGrabHands,
              {.repeat = CommandValues::kRepeatForever, .grabTarget = ball.Key(), .grabTries = 1, .grabHands = 3});
    }

    /// Puts a ball between the hands and has the doll take it.
    CNetTag& GiveBall(const CNetTag& doll, float mass = 1.0f) {
        Play();
        CNetTag& ball = AddBall(doll.Key().id, doll.GetPosition() + kBetweenHands, mass);
        Play();
        OrderGrab(doll, ball);
        Play();
        EXPECT_TRUE(doll.record.IsHolding());
        Order(doll, kIdleHolding, action_id::kStandHolding);
        Play(5);
        return ball;
    }

private:
    int lastAttacker_ = 100;
};

}  // namespace

TEST_F(Rules, JudgeAHitByItsSizeAndTheModelKind) {
    const struct {
        std::int32_t modelKind;
        float size;
        std::int32_t state;
        float stun;
        int life;
    } cases[] = {
        {model_kind::kPlayer, 2.49f, kIdle, 0, 100},       {model_kind::kPlayer, 2.5f, kStaggered, 0.1f, 98},
        {model_kind::kPlayer, 4.9f, kStaggered, 0.1f, 96}, {model_kind::kPlayer, 5, kKnockedDown, 1.5f, 95},
        {model_kind::kMonster, 19, kStaggered, 0.1f, 81},  {model_kind::kMonster, 20, kKnockedDown, 1.5f, 80},
    };
    int id = 1;
    for (const auto& [modelKind, size, state, stun, life] : cases) {
        CNetTag& doll = AddDoll(++id, {0, 0, 10 * size}, modelKind);
        Play();
        Hit(doll, size);
        EXPECT_EQ(doll.record.motionState, state) << size;
        EXPECT_EQ(doll.record.hitStunTimer, stun) << size;
        EXPECT_EQ(doll.record.currentParams.life, life) << size;
        doll.OnRelease();
        doll.GetObject()->Move({1000 * size, 0, 0});
    }
}

TEST_F(Rules, KeepAKnockedDownDollDownThenRollItUp) {
    CNetTag& doll = AddDoll(2);
    Play();
    Hit(doll, 10);
    EXPECT_FALSE(doll.GetObject()->Constraints()[0]->GetJoint()->lock);

    Order(doll, kWalk, action_id::kWalk, kRepeat, {.repeat = CommandValues::kRepeatForever});
    Hit(doll, 10);
    Play(48);
    EXPECT_EQ(doll.record.motionState, kKnockedDown);
    EXPECT_EQ(doll.record.currentParams.life, 90);
    Play(2);
    EXPECT_EQ(doll.record.motionState, kGetUp);

    // Walking does not cut the roll short. It ends in the first step without a command after its motion has played.
    Play(36);
    Order(doll, kWalk, action_id::kWalk);
    Play();
    EXPECT_EQ(doll.record.motionState, kGetUp);
    Play();
    EXPECT_EQ(doll.record.motionState, kIdle);
}

TEST_F(Rules, EndTheKillingHitInTheDeadState) {
    CNetTag& doll = AddDoll(2);
    Play();
    doll.GetObjectRecord()->life = 3;
    Hit(doll, 3.9f);
    Play();
    EXPECT_EQ(doll.record.motionState, kDead);

    Order(doll, kWalk, action_id::kWalk, kRepeat, {.repeat = CommandValues::kRepeatForever});
    Play(100);
    EXPECT_EQ(doll.record.currentParams.motionState, kDead);
    EXPECT_EQ(doll.record.currentParams.life, 0);
}

TEST_F(Rules, HurtOnceByAFlyingBall) {
    const CNetTag& doll = AddDoll(2);
    BodyOf(AddBall(2, {0, 0, 2})).SetLinearVel({0, 0, -8});
    Play(70);
    EXPECT_EQ(doll.record.currentParams.life, 93);
}

TEST_F(Rules, LetAMonstersHandHurtOnlyInsideItsWindow) {
    const CNetTag& monster = AddDoll(2, {}, model_kind::kMonster);
    const CNetTag& player = AddDoll(3, {0, 0, 50});
    const auto swing = [&] {
        const PhysObject& hand = *FindSimplexMemberByName(*monster.GetObject(), "col_R_hand");
        MoveObjectTo(*player.GetObject(), BodyOf(player), hand.Body()->NextPose().position + Vec3{-0.4f, 0, 0});
        ForEachBody(*monster.GetObject(), [](ZynBody& body) { body.SetLinearVel({-10, 0, 0}); });
        Play(2);
        MoveObjectTo(*player.GetObject(), BodyOf(player), {0, 0, 50});
        return player.record.currentParams.life;
    };
    Play();
    Order(monster, kAttack, action_id::kAttackLeft);
    Play(12);
    EXPECT_EQ(swing(), 100);
    Order(monster, kAttack, action_id::kAttackRight);
    Play(12);
    EXPECT_EQ(swing(), 94);  // 10 units a second, times a striking mass of 0.696.
}

TEST_F(Rules, PullInATargetThatIsOutOfReach) {
    const CNetTag& doll = AddDoll(2);
    const CNetTag& ball = AddBall(2, {0, 0, -4});
    Play();
    OrderGrab(doll, ball);
    for (int i = 0; i < 100 && !doll.record.IsHolding(); ++i) Play();
    EXPECT_EQ(doll.record.currentParams.binding.target, ball.Key());
    EXPECT_EQ(doll.record.currentParams.life, 100);
}

TEST_F(Rules, GrabOnlyWithBothHands) {
    const CNetTag& doll = AddDoll(2);
    const CNetTag& ball = AddBall(2, kBetweenHands + Vec3{-1, 0, 0});
    Play();
    EXPECT_FALSE(doll.TryAttach(ball.Key(), 3));
    EXPECT_TRUE(doll.TryAttach(ball.Key(), 1));
}

TEST_F(Rules, LetNobodyGrabAnotherDoll) {
    const CNetTag& doll = AddDoll(2);
    const CNetTag& other = AddDoll(3, kBetweenHands + Vec3{-0.9f, 0, 0});
    Play();
    ASSERT_TRUE(doll.TryAttach(other.Key(), 1));
    Order(doll, kGrabbing, action_id::kGrabbing, kGrabTarget | kGrabTries | kGrabHands,
          {.grabTarget = other.Key(), .grabTries = 1, .grabHands = 1});
    Play();
    EXPECT_FALSE(doll.record.IsHolding());
}

TEST_F(Rules, TurnAWalkIntoAClimbUntilAnotherCommandComes) {
    CNetTag& doll = AddDoll(2);
    Play();
    doll.record.landTimer = 0.2f;  // As a step sensor starts it.
    Order(doll, kWalk, action_id::kWalk, kRepeat, {.repeat = CommandValues::kRepeatForever});
    Play(50);
    EXPECT_EQ(doll.record.action, action_id::kClimb) << "the climb lasts while the feet are in the air";

    for (const auto& [asked, entered] : {std::pair{kWalkHolding, kClimbHolding}, {kIdle, kIdle}, {kWalk, kWalk}}) {
        Order(doll, asked, action_id::kWalk);
        Play();
        EXPECT_EQ(doll.record.motionState, entered);
    }
}

TEST_F(Rules, CarryABallBetweenTheHandsAndSlowlierTheHeavierItIs) {
    int id = 1;
    for (const auto& [mass, share] : {std::pair{1.0f, 0.8f}, {1.01f, 0.7f}, {2.0f, 0.5f}, {3.0f, 0.4f}, {6.0f, 0.3f}}) {
        ++id;
        const CNetTag& doll = AddDoll(id, {10.0f * static_cast<float>(id), 0, 0});
        const CNetTag& ball = GiveBall(doll, mass);
        Order(doll, kWalkHolding, action_id::kWalkHolding, kSetVelocity | kDirection | kSpeed,
              {.direction = {0, 0, -1}, .speed = 10});
        Play();
        EXPECT_NEAR(doll.record.currentParams.linVel.z, -10 * share, 1e-3f);
        Play(30);
        EXPECT_TRUE(Near(ball.GetObject()->Simplexes()[0]->GetPositionPhys(),
                         ComputeCatchCenter(*doll.GetObject(), false), 0.05f));
    }
}

TEST_F(Rules, TakeWhatIsCaughtWhereItLiesAndMoveItOnlyWithTheHands) {
    // A ball, and a rod of three balls whose far end is its first body: the hands touch the near end, and the catch
    // joint takes the first body. The doll stands still while it catches, then walks off with it.
    const auto rod = [this](std::int32_t id, const Vec3& nearEnd) -> CNetTag& {
        content::ZwsWriter file;
        const content::ZwsIndex mesh = file.Add(BoxItem({1, 1, 1}));
        content::ZwsObject object;
        for (const float along : {-2.0f, -1.0f, 0.0f}) {
            object.simplexes.push_back(file.Add(content::ZwsSimplex{.shape = content::ZwsShape::Sphere,
                                                                    .mass = 1.0f,
                                                                    .collisionMesh = mesh,
                                                                    .position = nearEnd + Vec3{0, 0, along},
                                                                    .radius = 0.4f,
                                                                    .inertia = Vec3{0.064f, 0.064f, 0.064f}}));
        }
        for (const content::ZwsIndex body : {1, 2}) {
            object.constraints.push_back(file.Add(content::ZwsConstraint{
                .type = content::ZwsJoint::Fixed, .firstBody = 0, .secondBody = body, .anchor = nearEnd}));
        }
        file.Add(object);
        CNetTag& tag = Add(file, BuildNetTagRecord({ID_KEY_OBSTACLE, id}, nullptr, false, model_kind::kStageObject));
        tag.record.catchable = true;
        return tag;
    };
    const std::function<CNetTag&(std::int32_t, const Vec3&)> things[] = {
        [this](std::int32_t id, const Vec3& at) -> CNetTag& { return AddBall(id, at); }, rod};

    int id = 1;
    for (const auto& thing : things) {
        ++id;
        const Vec3 start{20.0f * static_cast<float>(id), 0, 0};
        const CNetTag& doll = AddDoll(id, start);
        const CNetTag& caught = thing(100 + id, start + kBetweenHands);
        const ZynBody* hands[] = {FindSimplexMemberByName(*doll.GetObject(), "col_r_hand")->Body(),
                                  FindSimplexMemberByName(*doll.GetObject(), "col_l_hand")->Body()};
        const auto frame = [](const ZynBody& body) {
            return PhysTransform{GetBodyRotationByMode(body), GetBodyPositionByMode(body)};
        };
        Play();
        OrderGrab(doll, caught);

        float worst = 0;
        for (int step = 0; step < 20; ++step) {
            if (step == 10) {
                Order(doll, kWalkHolding, action_id::kWalkHolding, kSetVelocity | kDirection | kSpeed,
                      {.direction = {0, 0, -1}, .speed = 10});
            }
            const Vec3 before = GetBodyPositionByMode(BodyOf(caught));
            const PhysTransform handsBefore[] = {frame(*hands[0]), frame(*hands[1])};
            Play();
            // How far the body is from where either hand, holding it fast, would have taken it.
            const auto offCarried = [&](int hand) {
                const Vec3 carried = frame(*hands[hand]).ToWorld(handsBefore[hand].FromWorld(before));
                return Length(GetBodyPositionByMode(BodyOf(caught)) - carried);
            };
            worst = std::max(worst, std::min(offCarried(0), offCarried(1)));
        }
        EXPECT_TRUE(doll.record.IsHolding()) << id;
        EXPECT_LT(worst, 0.01f) << id;
    }
}

TEST_F(Rules, ThrowAtTheReleasePointAndSpareTheThrower) {
    CNetTag& doll = AddDoll(2);
    const CNetTag& ball = GiveBall(doll);
    Order(doll, kThrowStart, action_id::kThrow, kRelease | kReleaseAt, {.release = 1, .releaseAt = 0.39f});
    Play(13);
    EXPECT_TRUE(doll.record.IsHolding());
    Play(2);
    EXPECT_FALSE(doll.record.IsHolding());
    EXPECT_TRUE(Near(BodyOf(ball).LinearVel(), {0, 0, -17}, 1.0f));

    Play(10);
    doll.record.hits = {{ball.Key(), 0, {10, 0, 0}, true}};
    Play();
    EXPECT_EQ(doll.record.currentParams.life, 100);
    Play(40);
    EXPECT_EQ(doll.GetReleasedKey().id, 0);
}

TEST_F(Rules, DropTheBallWhenToldToOrHitOrItIsDeleted) {
    const std::function<void(CNetTag&, CNetTag&)> causes[] = {
        [](CNetTag& doll, CNetTag&) { Order(doll, kIdle, action_id::kStand, kRelease, {.release = 1}); },
        [](CNetTag& doll, CNetTag&) {
            AddHitInfo(doll.record, {ID_KEY_DOLL, 99}, {3, 0, 0}, true);
        },
        [&](CNetTag&, CNetTag& ball) { ReleaseCatchesOf(container, *ball.GetObject()); },
    };
    int id = 1;
    for (const auto& cause : causes) {
        ++id;
        CNetTag& doll = AddDoll(id, {0, 10.0f * static_cast<float>(id), 0});
        CNetTag& ball = GiveBall(doll);
        const ZynBody& hand = *FindSimplexMemberByName(*doll.GetObject(), "col_l_hand")->Body();
        EXPECT_TRUE(hand.IsConnectedTo(BodyOf(ball)));
        cause(doll, ball);
        Play();
        EXPECT_FALSE(doll.record.IsHolding() || hand.IsConnectedTo(BodyOf(ball))) << id;
    }
}
