#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_camera.h"
#include "physics/game/object_operations.h"
#include "play/playground.h"

// A player aims with the camera: End puts it behind the figure, and the ball must fly the way it looks.

namespace test {
namespace {

using namespace platform::key;

/// What a person's short press lasts, in frames of a sixtieth of a second.
constexpr int kPressFrames = 9;
constexpr float kDegrees = 180 / kPi;

float HeadingOf(const Vec3& v) {
    return std::atan2(v.x, v.z);
}

Vec3 Ahead(float heading) {
    return {std::sin(heading), 0, std::cos(heading)};
}

/// In degrees, within -180..180.
float Between(float from, float to) {
    return std::remainder(to - from, 2 * kPi) * kDegrees;
}

/// Where the camera looks, on the ground.
float ViewHeading() {
    return GetPelCameraMng()->GetWqCamera()->GetOperator().yaw;
}

struct Start {
    const char* name;
    /// Moves the figure as a player would, ending with the camera behind it.
    std::function<void(RunningGame&)> lead;
    /// How far the figure goes on between the aim and the release.
    float walksOn = 0;
};

void Hold(RunningGame& game, platform::KeyCode key, int frames = kPressFrames) {
    game.Press(key);
    game.RunFrames(frames);
    game.Release(key);
}

void LookFromBehind(RunningGame& game) {
    Hold(game, kEnd);
    game.RunSeconds(0.4);
}

using Aiming = Playground;

TEST_F(Aiming, FromStandingAndWalkingTheBallFliesWhereTheCameraLooksAndBreaksAMonolithTenAhead) {
    const Start starts[] = {
        {"standing", [](RunningGame& g) { g.RunSeconds(1), LookFromBehind(g); }},
        {"just caught", [](RunningGame& g) { LookFromBehind(g); }},
        {"walking", [](RunningGame& g) { LookFromBehind(g), g.Press(kUp), g.RunSeconds(1.5); }, 1.8f},
        {"stopping", [](RunningGame& g) { LookFromBehind(g), Hold(g, kUp, 60), g.RunFrames(4); }},
        {"turned left", [](RunningGame& g) { Hold(g, kLeft), g.RunSeconds(0.6), LookFromBehind(g); }},
        {"turned right and walking",
         [](RunningGame& g) { Hold(g, kRight), g.RunSeconds(0.6), LookFromBehind(g), g.Press(kUp), g.RunSeconds(1.5); },
         1.8f},
        {"walked sideways",
         [](RunningGame& g) {
             g.Press(kLeft), g.RunSeconds(1.5), g.Release(kLeft), g.RunSeconds(0.3), LookFromBehind(g);
         }},
    };
    HoldRoundsBack();
    CNetTag& ball = *StageObjects("ball").at(0);
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        Put(Player(), {-12, -1.1f, -14});
        LookFromBehind(game);
        Hold(game, kUp);
        game.RunSeconds(1);
        ASSERT_TRUE(Fetch(ball, Facing(Player()) * 3));
        start.lead(game);

        const float aim = ViewHeading();
        const Vec3 target = Level(Player().GetPosition()) + Ahead(aim) * (10 + start.walksOn);
        DropMonolith(target + Vec3{0, -2, 0}, 2);
        const ObjectKey monolith = std::ranges::min(AllOfKind(model_kind::kMonolith), {}, [&](const CNetTag* tag) {
                                       return Length(Level(tag->GetPosition()) - target);
                                   })->Key();
        game.RunSeconds(1);
        Hold(game, kGrabKey);
        ASSERT_TRUE(game.RunUntil([&] { return Length(MainBody(ball).LinearVel()) > 10; }, 1.5));
        const Vec3 flight = MainBody(ball).LinearVel();
        EXPECT_LT(std::abs(Between(aim, HeadingOf(flight))), 10);
        EXPECT_NEAR(Length(flight), 18, 2);
        EXPECT_TRUE(game.RunUntil([&] { return !GetNetTagMng()->FindByKey(monolith); }, 2));

        game.Release(kUp);
        game.RunSeconds(2);
    }
}

}  // namespace
}  // namespace test
