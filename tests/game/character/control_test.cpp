#include <limits>

#include "core/util/geometry.h"
#include "game/character/playground.h"
#include "physics/game/com_param.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/objects/model_instance.h"

using namespace command_bit;
using test::Near;
using Control = PlaygroundTest;

// The share of its speed that a body keeps in one step.
constexpr float kKept = 0.99f;
constexpr float kKeptFromRest = 0.89f;

TEST_F(Control, BuildsMovementAndTurnFromACommand) {
    const SimplexElement& facingMinusZ = container.AddSimplex();
    const CommandValues values{
        .direction = {1, 0, 0}, .yaw = 0.5f, .speed = 2, .turnRate = 0.1f, .sideSpeed = 3, .exponent = 2};

    // A quarter turn off course leaves (1 - 1/2)^2 of the direction.
    const DynamicParams walk =
        ComParam_Build(&facingMinusZ, kDirection | kSpeed | kTurnRate | kSideSpeed | kExponent, values);
    EXPECT_EQ(walk.fieldMask, 0xF7F40u);
    EXPECT_TRUE(Near(walk.drive, {0.5f, 0, -6}));
    EXPECT_NEAR(MatrixYawAngle(walk.motionRot), -0.1f * kHalfPi, 1e-5f);

    const DynamicParams turn = ComParam_Build(&facingMinusZ, kYaw, values);
    EXPECT_NEAR(MatrixYawAngle(turn.motionRot), 0.5f - kPi, 1e-5f);
    EXPECT_EQ(turn.drive, Vec3{});

    const DynamicParams push =
        ComParam_Build(nullptr, kDirection | kSpeed | kSetVelocity, {.direction = {1, 2, 3}, .speed = 2});
    EXPECT_EQ(push.fieldMask, 0xF6E07u);
    EXPECT_EQ(push.linVel, (Vec3{2, 4, 6}));
}

TEST_F(Control, RepeatsACommandOnceMoreThanItsCountUntilALocalOneReplacesIt) {
    const CNetTag& ball = AddBall(2, {});
    const auto stepsPushed = [&] {
        int pushed = 0;
        for (int i = 0; i < 10; ++i) {
            BodyOf(ball).SetLinearVel({});
            Play();
            pushed += ball.record.currentParams.linVel.x == 1.0f;
        }
        return pushed;
    };
    ZYN_COMMAND push{ball.Key(), kRepeat | kSetVelocity | kDirectionX | kSpeed, {.direction = {1, 0, 0}, .speed = 1}};
    for (const auto& [count, steps] : {std::pair{0u, 1}, {3u, 4}, {0x8000u, 1}, {CommandValues::kRepeatForever, 10}}) {
        push.values.repeat = count;
        Tags().ReceiveCommand(push);
        EXPECT_EQ(stepsPushed(), steps) << count;
    }
    EXPECT_TRUE(Tags().PostLocalCommand({ball.Key(), kSetVelocity}));
    EXPECT_FALSE(Tags().PostLocalCommand({ball.Key(), kSetVelocity}));
    EXPECT_EQ(stepsPushed(), 1);
}

TEST_F(Control, DrivesEveryLimbWithTheMassOfTheWhole) {
    const CNetTag& doll = AddDoll(2);
    Play();
    Order(doll, motion_state::kWalk, action_id::kWalk, kDirection | kSpeed, {.direction = {0, 0, -1}, .speed = 3.3f});
    Play();
    EXPECT_TRUE(Near(BodyOf(doll).LinearVel(), {0, 0, -3.3f * kDollBodies / 33 * kKeptFromRest}, 0.001f));
}

TEST_F(Control, TurnsADollTowardsItsDirection) {
    const CNetTag& doll = AddDoll(2);
    Play();
    Order(doll, motion_state::kWalk, action_id::kWalk, kRepeat | kDirection | kSpeed | kTurnRate,
          {.repeat = CommandValues::kRepeatForever, .direction = {1, 0, 0}, .speed = 2, .turnRate = 0.1f});
    Play(100);
    EXPECT_TRUE(Near(FacingVectorY(doll.record.currentParams.rotB, 1), {1, 0, 0}, 0.05f));
    EXPECT_TRUE(Near(BodyOf(doll).LinearVel(), {1.9f, 0, 0}, 0.15f));
    EXPECT_TRUE(Near(doll.GetMotionElement()->GetPositionPhys(), doll.record.currentParams.posB));
}

TEST_F(Control, PlacesEvenADeadDollInOnePiece) {
    CNetTag& doll = AddDoll(2);
    Play();
    doll.record.dead = true;
    Tags().SetDynamicParams(doll.Key(), {.fieldMask = param_bit::kPosition | param_bit::kRotation,
                                         .posA = {9, 9, 9},
                                         .posB = {1, 2, 3},
                                         .rotB = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}});
    doll.ApplyStep(kStep);
    EXPECT_TRUE(Near(doll.record.currentParams.posA, {1, 2, 3}));
    EXPECT_TRUE(Near(FindSimplexMemberByName(*doll.GetObject(), "col_r_hand")->GetPosition(), {1.5f, 2, 4}));
}

TEST_F(Control, PlaysEachActionWithItsOwnLoopSpeedAndStops) {
    const CNetTag& doll = AddDoll(2);
    const ConstraintElement& joint = *doll.GetObject()->Constraints()[0];
    Play(5);
    EXPECT_EQ(joint.GetHighStop(0), 1.0f);

    Order(doll, motion_state::kCrouch, action_id::kCrouch);
    Play(99);
    EXPECT_EQ(doll.record.currentParams.motionIndex, 16);
    EXPECT_NEAR(doll.GetMotionProgress(), 1.5f, 1e-3f);
    EXPECT_EQ(joint.GetHighStop(0), 0.25f);
    EXPECT_TRUE(joint.GetJoint()->lock);

    // Asking again for a looping action does not restart it.
    Order(doll, motion_state::kWalk, action_id::kWalk, kRepeat, {.repeat = CommandValues::kRepeatForever});
    Play(50);
    EXPECT_NEAR(doll.GetMotionProgress(), 0.5f, 0.05f);
}

TEST_F(Control, JumpsOnceAtTenUnitsASecond) {
    const CNetTag& doll = AddDoll(2);
    Play();
    Order(doll, motion_state::kJump, action_id::kJump, kRepeat, {.repeat = 5});
    Play(2);
    EXPECT_NEAR(BodyOf(doll).LinearVel().y, -10 * kKeptFromRest * kKept, 0.01f);
}

TEST_F(Control, SurvivesHostileCommands) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const CNetTag& doll = AddDoll(2);
    const CNetTag& wall = AddBlock(1, {9, 0, 0}, {1, 1, 1});
    Play();
    const CommandValues hostile[] = {
        {.direction = {kNaN, 0, 0}, .speed = 1},
        {.direction = {1, 0, 0}, .speed = 1e30f},
        {.yaw = std::numeric_limits<float>::infinity()},
        {.grabTarget = {eIdKey{7}, 1}, .grabTries = 5, .grabHands = 3},
        {.grabTarget = {ID_KEY_OBSTACLE, 10001}, .grabTries = 5, .grabHands = 3},
        {.grabTarget = wall.Key(), .grabTries = 5, .grabHands = 0},
    };
    for (const CommandValues& values : hostile) {
        Order(doll, motion_state::kIdle, action_id::kStand,
              kDirection | kSpeed | kYaw | kGrabTarget | kGrabTries | kGrabHands, values);
        Tags().ReceiveCommand({wall.Key(), ~0u, values});
        Play(2);
        EXPECT_LT(Length(doll.GetPosition()), 2.0f);
    }
}

TEST_F(Control, BurstsFadesAndDeletesFragments) {
    content::ZwsWriter file;
    const content::ZwsIndex mesh = file.Add(BoxItem({0.1f, 0.1f, 0.1f}));
    content::ZwsObject pieces;
    for (int i = 0; i < 10; ++i) {
        pieces.simplexes.push_back(file.Add(content::ZwsSimplex{.name = "monolith_",
                                                                .mass = 1,
                                                                .collisionMesh = mesh,
                                                                .displayMesh = mesh,
                                                                .position = Vec3{0.2f * static_cast<float>(i), 0, 0}}));
    }
    file.Add(pieces);
    const DynamicParams params{
        .deleteTimer = 2, .fieldMask = param_bit::kDeleteTimer | param_bit::kRecordWord, .recordWord = 1};
    const CNetTag& tag =
        Add(file, BuildNetTagRecord({ID_KEY_OBSTACLE, 30}, &params, false, model_kind::kMonolithFragments));
    const SimplexElement& first = *tag.GetObject()->Simplexes().front();
    const SimplexElement& last = *tag.GetObject()->Simplexes().back();

    Play(2);
    EXPECT_TRUE(Near(last.GetBody()->LinearVel(), {30 * 0.9f * kKept * kKept, 0, 0}, 0.01f));
    EXPECT_EQ(first.GetModel()->meshes[0]->transparency, 0.0f);

    Play(56);  // The latest step began with 0.273 s left.
    EXPECT_TRUE(last.IsEnabled());
    EXPECT_NEAR(first.GetModel()->meshes[0]->transparency, 1 - 0.273f / 1.5f, 0.01f);
    Play();
    EXPECT_FALSE(last.IsEnabled() || last.GetPhysObject()->IsInSpace());
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_FALSE(tag.GetObjectRecord()->IsMarkedForDeletion());
    Play(8);
    EXPECT_TRUE(tag.GetObjectRecord()->IsMarkedForDeletion());
}
