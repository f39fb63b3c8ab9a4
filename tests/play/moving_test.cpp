#include "core/util/geometry.h"
#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_camera.h"
#include "physics/scene/elements/camera_element.h"
#include "play/playground.h"

namespace test {
namespace {

using namespace platform::key;
using namespace motion_state;

class Moving : public Playground {
protected:
    /// Out of the way of the balls.
    void GoToOpenGround() {
        Put(Player(), {-18, -1.1f, -10});
        game.RunSeconds(1);
    }

    /// The player's mean velocity over that time, during which it must stay on its feet.
    Vec3 Pace(double seconds) {
        const Vec3 from = Player().GetPosition();
        float tilt = 0;
        Watch(seconds, [&] { tilt = std::max(tilt, Tilt(Player())); });
        EXPECT_LT(tilt, 30);
        return Level(Player().GetPosition() - from) / static_cast<float>(seconds);
    }
};

TEST_F(Moving, ThePlayerLandsAndStandsStill) {
    const Vec3 start{0, 0, 5};
    HoldRoundsBack();

    float tilt = 0;
    bool grounded = true;
    Watch(60, [&] {
        tilt = std::max(tilt, Tilt(Player()));
        grounded = grounded && Player().record.onGround;
    });
    EXPECT_LT(tilt, 15);
    EXPECT_TRUE(grounded);
    EXPECT_TRUE(IsStanding(Player()));
    EXPECT_LT(Length(Level(Player().GetPosition()) - start), 0.5f);
    EXPECT_EQ(Life(Player()), 100);
}

TEST_F(Moving, WalksAndTurnsWhereTheKeysPointAndThenStops) {
    GoToOpenGround();
    const std::pair<platform::KeyCode, Vec3> legs[] = {
        {kUp, {0, 0, 1}}, {'D', {1, 0, 0}}, {kLeft, {-1, 0, 0}}, {'S', {0, 0, -1}}};
    for (const auto& [key, direction] : legs) {
        game.Press(key);
        game.RunSeconds(1.2);
        const Vec3 pace = Pace(1);
        EXPECT_NEAR(Dot(pace, direction), 2.4f, 0.4f) << "key " << int{key};
        EXPECT_GT(Dot(Facing(Player()), direction), 0.95f) << "key " << int{key};
        game.Release(key);
        game.RunSeconds(0.8);
        EXPECT_LT(Length(Pace(0.5)), 0.1f);
    }
}

TEST_F(Moving, ADoubleTapRunsTwiceAsFast) {
    GoToOpenGround();
    game.Tap(kUp, 4);
    game.RunFrames(4);
    game.Press(kUp);
    game.RunSeconds(1.5);
    EXPECT_EQ(Player().record.motionState, kRun);
    EXPECT_NEAR(Pace(2).z, 4.7f, 0.6f);
}

TEST_F(Moving, AJumpRisesFourUnitsAndLandsUpright) {
    game.Press('X');
    game.RunSeconds(0.5);
    EXPECT_LT(Height(Player()), 0.8f);
    const float crouched = MassHeight(Player());
    game.Release('X');

    float top = 0;
    Watch(3.5, [&] { top = std::max(top, MassHeight(Player())); });
    EXPECT_NEAR(top - crouched, 4.1f, 0.4f);
    EXPECT_EQ(Player().record.motionState, kIdle);
    EXPECT_TRUE(IsStanding(Player()));
    EXPECT_EQ(Life(Player()), 100);
}

TEST_F(Moving, AKickSendsABallAway) {
    FaceForwards();
    CNetTag& ball = *StageObjects("ball").at(0);
    Put(ball, Level(Player().GetPosition()) + Vec3{0.1f, -0.4f, 0.9f});
    game.Tap('C', 3);

    float speed = 0;
    Watch(1.5, [&] { speed = std::max(speed, MainBody(ball).LinearVel().z); });
    EXPECT_GT(speed, 5);
    EXPECT_EQ(Player().record.motionState, kIdle);
    EXPECT_TRUE(IsStanding(Player()));
}

TEST_F(Moving, ARollGoesHeadOverHeelsAndEndsOnTheFeet) {
    GoToOpenGround();
    FaceForwards();
    const Vec3 from = Player().GetPosition();
    game.Tap('V', 3);

    float tilt = 0;
    Watch(2.5, [&] { tilt = std::max(tilt, Tilt(Player())); });
    EXPECT_GT(tilt, 150);
    EXPECT_GT(Player().GetPosition().z - from.z, 0.8f);
    EXPECT_EQ(Player().record.motionState, kIdle);
    EXPECT_TRUE(IsStanding(Player()));
}

TEST_F(Moving, TheCameraRestsBehindThePlayerAndComesInFrontOfAWall) {
    constexpr float kPitch = kPi / 10;
    constexpr float kWallZ = -33.5f;
    const auto eye = [] { return GetPelCameraMng()->GetWqCamera()->GetCamera()->GetPose().position; };

    game.RunSeconds(4);
    const Vec3 expected = Player().GetPosition() - Vec3{0, std::sin(kPitch), std::cos(kPitch)} * 4;
    EXPECT_LT(Length(eye() - expected), 0.1f);

    Put(Player(), {8, -1.1f, kWallZ + 5});
    game.RunSeconds(3);
    game.Tap(kDown, 90);
    game.RunSeconds(3);
    ASSERT_LT(Player().GetPosition().z, kWallZ + 3);
    EXPECT_GT(eye().z, kWallZ - 0.05f);
}

}  // namespace
}  // namespace test
