#include <gmock/gmock.h>

#include "core/input/win_global_input.h"
#include "game/camera/pel_camera_mng.h"
#include "game/command/ball_commands.h"
#include "game/command/command_manager.h"
#include "game/world/loose_tags.h"
#include "game/world/net_frame.h"
#include "platform/os/file.h"
#include "support/fatal_stop_log.h"
#include "support/temp_dir.h"
#include "support/window/headless_window.h"

namespace {

using namespace motion_state;
using testing::ElementsAre;
using States = std::vector<std::int32_t>;

constexpr float kFrame = 1.0f / 60.0f;

/// Real keys before a character that does at once what it is told.
class PlayerKeys : public testing::Test {
protected:
    PlayerKeys() { CreateGlobalInput(window_); }
    ~PlayerKeys() override { DestroyGlobalInput(); }

    /// One step with exactly these letters down.
    MotionChoice Step(std::string_view down) {
        for (const platform::KeyCode key : std::string_view("WSADZXCV")) {
            const bool wanted = down.find(static_cast<char>(key)) != down.npos;
            if (wanted && !window_.Keys()[key]) window_.Dispatch(platform::KeyPressed{key});
            if (!wanted && window_.Keys()[key]) window_.Dispatch(platform::KeyReleased{key});
        }
        GetGlobalInput()->Update();
        keys_.Update(30);
        chooser_.PassTime(character_, kFrame);
        const MotionChoice choice = chooser_.Choose(ReadCommandKeys(keys_), character_, kFrame, 1.0f);
        if (choice.motionState != kNone && choice.motionState != character_.motionState) {
            character_.motionState = choice.motionState;
            character_.progress = 0.0f;
        }
        return choice;
    }

    /// A step for each letter, or with no key for a dot.
    States Play(std::string_view letters) {
        States chosen;
        for (const char letter : letters) chosen.push_back(Step({&letter, 1}).motionState);
        return chosen;
    }

    /// The steps that pass before something is chosen.
    int StepsUntilChoice(std::string_view down) {
        int steps = 0;
        while (steps < 1000 && Step(down).motionState == kNone) ++steps;
        return steps;
    }

    HeadlessWindow window_;
    CommandKeyMng keys_ = MakeCommandKeyMng();
    MotionChooser chooser_;
    CharacterStatus character_{.motionState = kIdle, .onGround = true};
};

TEST_F(PlayerKeys, TheHistoryMarksWhatHasNotChanged) {
    constexpr auto kW = 1U << 20;
    Play("WWW");
    EXPECT_THAT((std::array{keys_.History(0), keys_.History(1), keys_.History(2), keys_.History(3)}),
                ElementsAre(kW, CommandKeyMng::kUnchanged, CommandKeyMng::kUnchanged, 0));
    EXPECT_FALSE(keys_.MatchChain(false, 13));
    EXPECT_TRUE(keys_.MatchChain(true, 13));

    const FatalStopLog stops;
    EXPECT_FALSE(keys_.MatchChain(false, 58));
    EXPECT_THAT(stops.Messages(), ElementsAre("テーブルにないコマンド連結キー"));
}

TEST_F(PlayerKeys, AWalkIsSentStepByStepAtFirstAndEndsWithItsKey) {
    int cutSteps = 0;
    while (Step("D") == MotionChoice{kWalk, true}) ASSERT_LT(++cutSteps, 100);
    EXPECT_NEAR(cutSteps, 14.4 / 33 * 60, 2.0);
    EXPECT_EQ(Step("D"), (MotionChoice{kWalk, false}));
    EXPECT_THAT(Play(".."), ElementsAre(kIdle, kNone));
}

TEST_F(PlayerKeys, OnlyAQuickDoubleTapWithFreeHandsRuns) {
    EXPECT_THAT(Play("WW..WWW."), ElementsAre(kWalk, kWalk, kIdle, kNone, kRun, kRun, kRun, kIdle));
    Play(std::string(30, '.'));
    EXPECT_THAT(Play("W"), ElementsAre(kWalk));
    character_.holding = true;
    EXPECT_THAT(Play(".W"), ElementsAre(kIdleHolding, kWalkHolding));
}

TEST_F(PlayerKeys, AJumpLeavesShortlyAfterItsKeyAndTheWalkGoesOnAfterLanding) {
    Play("WW");
    EXPECT_EQ(Step("WX").motionState, kCrouch);
    EXPECT_EQ(Step("WX").motionState, kNone);
    EXPECT_NEAR(StepsUntilChoice("W"), 0.12 * 60, 1.0);
    EXPECT_EQ(character_.motionState, kJump);

    character_ = {.motionState = kJump, .progress = 0.7f, .onGround = false};
    EXPECT_THAT(Play(std::string(20, 'W') + "XW"), testing::Each(kNone));
    character_.onGround = true;
    EXPECT_THAT(Play("W"), ElementsAre(kWalk));
}

TEST_F(PlayerKeys, ARollIsSentOnceHoldsForASecondAndTakesUpTheWalkItInterruptedEvenWithNoKey) {
    Play("WW");
    EXPECT_EQ(Step("WV").motionState, kRoll);
    character_.progress = 1.0f;
    EXPECT_NEAR(StepsUntilChoice(""), 60, 1);
    EXPECT_EQ(character_.motionState, kWalk);
    EXPECT_THAT(Play(".."), ElementsAre(kIdle, kNone));
}

TEST_F(PlayerKeys, OneKeyGrabsPullsAndThrows) {
    EXPECT_THAT(Play("Z"), ElementsAre(kGrabStart));
    character_.progress = 0.9f;
    EXPECT_NEAR(StepsUntilChoice(""), 30, 1);
    EXPECT_THAT(Play(".."), ElementsAre(kGrabbing, kGrabbing));
    character_.holding = true;
    EXPECT_THAT(Play("Z.Z.Z"), ElementsAre(kIdleHolding, kNone, kThrowStart, kNone, kThrowRelease));
}

TEST_F(PlayerKeys, ARecordingReplaysToTheSameMotionsAndCamera) {
    TempDir folder;
    folder.Enter();
    CreatePelCameraMng();
    GetPelCameraMng()->world = Mat4::Translation({1, 2, 3});

    const std::string script = "..WW..WWW...C";
    keys_.SetRecordMode(CommandKeyMng::RecordMode::Recording);
    const States played = Play(script);
    ASSERT_THAT(played, testing::Contains(kRun));
    keys_.SetRecordMode(CommandKeyMng::RecordMode::SaveRequested);
    Step("");
    EXPECT_EQ(platform::FileSize("KeyRecord.dat"), script.size() * 68);

    keys_ = MakeCommandKeyMng();
    chooser_ = {};
    character_ = {.motionState = kIdle, .onGround = true};
    keys_.SetRecordMode(CommandKeyMng::RecordMode::LoadRequested);
    EXPECT_EQ(Play(std::string(script.size(), 'S')), played);
    EXPECT_TRUE(GetPelCameraMng()->overrideMatrix);
    EXPECT_EQ(GetPelCameraMng()->overrideWorld, Mat4::Translation({1, 2, 3}));
    DestroyPelCameraMng();
}

TEST(CommandFilter, HoldsBackWhatARepeatingCommandAlreadySays) {
    const SendLoad calm{.rate = 1.0f, .lag = 1.5f};
    const SendLoad pressed{.rate = 4.0f, .lag = 2.0f};
    CommandFilter filter;
    const auto pass = [&](std::uint32_t repeat, int action, float x, const SendLoad& load) {
        ZYN_COMMAND command{.mask = 0x17, .values = {.repeat = repeat, .action = action, .direction = {x, 0, 0}}};
        return filter.Pass(command, 16.0f, load);
    };

    EXPECT_TRUE(pass(0xFFFF, 24, 0.5f, calm));
    EXPECT_FALSE(pass(0xFFFF, 24, 0.53f, calm));
    EXPECT_FALSE(pass(0xFFFF, 24, 0.8f, pressed));
    EXPECT_TRUE(pass(0xFFFF, 24, 0.8f, calm));
    EXPECT_EQ(filter.LastSent({})->values.direction.x, 0.75f);

    EXPECT_TRUE(pass(2, 34, 0.8f, pressed));
    EXPECT_THAT((std::array{pass(2, 34, 0.8f, calm), pass(2, 34, 0.8f, calm), pass(2, 34, 0.8f, calm)}),
                ElementsAre(false, false, true));

    ZYN_COMMAND single{.mask = 6};
    EXPECT_TRUE(filter.Pass(single, 16.0f, pressed) && filter.Pass(single, 16.0f, pressed));
}

class Commands : public testing::Test, protected LooseTags {
protected:
    ZYN_COMMAND Exec(std::int32_t motionState, bool cut = false) {
        EXPECT_TRUE(manager_.ExecAction(player_, motionState, cut));
        return *manager_.Sender().LastSent(player_.Key());
    }

    CommandManager manager_;
    CNetTag& player_ = AddDoll(2, {0, -1, 0});
};

TEST_F(Commands, EachMotionStateSendsItsActionAndValues) {
    const struct {
        std::int32_t state;
        std::uint32_t mask;
        std::int32_t action;
        float sideSpeed;
    } cases[] = {{1, 6, 21, 0},       {3, 0xF77, 24, 0.65f}, {4, 0xF77, 26, 0.5f}, {10, 0xF77, 34, 4},
                 {11, 0xCF76, 41, 0}, {12, 0xCF76, 42, 0},   {18, 0xCF76, 39, 0},  {19, 0xCF76, 40, 4},
                 {5, 6, 28, 0},       {6, 6, 30, 0}};
    for (const auto& [state, mask, action, sideSpeed] : cases) {
        const ZYN_COMMAND sent = Exec(state);
        EXPECT_EQ(std::tuple(sent.values.motionState, sent.mask, sent.values.action, sent.values.sideSpeed),
                  std::tuple(state, mask, action, sideSpeed));
    }
    EXPECT_EQ(Exec(kWalk, true).mask, 0xF76U);
    EXPECT_FALSE(manager_.ExecAction(player_, kThrowStart, false));

    player_.record.currentParams.binding.target = {ID_KEY_OBSTACLE, 5};
    EXPECT_FALSE(manager_.ExecAction(player_, kGrabStart, false));
    manager_.SendAction(&player_, kFrame, 60.0f, true, 1.0f, 1.5f);
    for (const auto& [state, releaseAt] : {std::pair(kThrowStart, 0.39f), std::pair(kThrowRelease, -1.0f)}) {
        const ZYN_COMMAND sent = Exec(state);
        EXPECT_EQ(std::tuple(sent.mask, sent.values.motionState, sent.values.release, sent.values.releaseAt),
                  std::tuple(0xC006U, kThrowStart, 1U, releaseAt));
    }
}

TEST_F(Commands, AGrabNamesTheNearestCatchableBallInFrontOfTheHands) {
    AddBall(2, {0, -1, 1});
    AddBall(3, {1.6f, -1, -1});
    AddBall(4, {0, -1, -2}).record.catchable = false;
    AddBall(5, {0, -1, -7});
    AddBall(6, {1, -0.5f, -4});
    const ZYN_COMMAND grab = Exec(kGrabbing);
    EXPECT_EQ(grab.mask, 0x13007U);
    EXPECT_EQ(grab.values.grabTarget, (ObjectKey{ID_KEY_OBSTACLE, 6}));
    EXPECT_EQ(grab.values.grabHands, 3U);
}

TEST_F(Commands, ABallIsDrawnTowardsTheLineInFrontOfTheCharacter) {
    const ZYN_COMMAND straight = BuildKickCommand(player_, AddBall(2, {0, -1, -5})).value();
    EXPECT_EQ(straight.mask, 0x178U);
    EXPECT_NEAR(straight.values.direction.z, 1.0f, 1e-4f);
    EXPECT_NEAR(straight.values.speed, 3.75f, 1e-4f);

    // The point (0, -4) is 4 from both the character and this ball.
    const ZYN_COMMAND aside = BuildKickCommand(player_, AddBall(3, {4, -1, -4})).value();
    EXPECT_NEAR(aside.values.direction.x, -1.0f, 1e-4f);
    EXPECT_NEAR(aside.values.speed, 0.75f * 0.75f * 5.0f, 1e-4f);
}

TEST_F(Commands, ANetworkedThrowHasPowerOnlyFromItsOwnReleasePoint) {
    const ObjectKey ball = AddBall(2, {0, -1, -1}).Key();
    const auto speed = [&](std::int32_t state, bool atReleasePoint) {
        player_.record.motionState = state;
        return BuildShootCommand(ball, player_.Key(), atReleasePoint).value().values.speed;
    };
    EXPECT_EQ(speed(kThrowStart, true), 560.0f);
    EXPECT_EQ(BuildShootCommand(ball, player_.Key(), true)->values.direction, (Vec3{0, 0, -1}));
    EXPECT_EQ(speed(kThrowStart, false), 0.0f);
    EXPECT_EQ(speed(kWalkHolding, true), 0.0f);

    CreateNetFrame({.standalone = true});
    EXPECT_EQ(speed(kThrowStart, false), 560.0f);
    EXPECT_EQ(speed(kWalkHolding, false), 560.0f);
    EXPECT_EQ(speed(kJump, true), 0.0f);
    DestroyNetFrame();
}

}  // namespace
