#include <cstdio>

#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_camera.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "play/playground.h"

// A player aims with the camera, End putting it behind the figure, or turns the figure with the arrows. The ball must
// fly the way the figure faces, which is where the player aimed once a turn is done, wherever the hands caught it.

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

void Hold(RunningGame& game, std::initializer_list<platform::KeyCode> keys, int frames = kPressFrames) {
    for (const platform::KeyCode key : keys) game.Press(key);
    game.RunFrames(frames);
    for (const platform::KeyCode key : keys) game.Release(key);
}

void LookFromBehind(RunningGame& game) {
    Hold(game, {kEnd});
    game.RunSeconds(0.4);
}

/// Puts the camera behind the figure and gives where it then looks.
float AimFromBehind(RunningGame& game) {
    LookFromBehind(game);
    return ViewHeading();
}

/// Holds arrows that lead `degrees` to the right of where the camera looks, and gives that heading.
float Steer(RunningGame& game, std::initializer_list<platform::KeyCode> arrows, float degrees, double seconds) {
    const float heading = ViewHeading() + degrees / kDegrees;
    Hold(game, arrows, static_cast<int>(seconds * 60));
    return heading;
}

struct Start {
    const char* name;
    /// Moves the figure as a player would, and gives the heading that the player means to throw along.
    std::function<float(RunningGame&)> lead;
    /// How far the figure goes on between the aim and the release.
    float walksOn = 0;
    /// Where the ball lies for the catch, from the figure's facing: metres ahead and degrees to the right.
    float ballAhead = 3;
    float ballAside = 0;
    /// Walks into the ball at an angle before Z, where the catch is otherwise made from standing.
    bool walksIn = false;
    /// A turn closes a share of what is left of it at each step, and stops with the arrows; a short press leaves the
    /// figure facing part way round, and the ball then goes where it faces.
    bool turnsFully = true;
};

float FacingOf(const CNetTag& character, std::string_view limb) {
    for (const SimplexElement* member : character.GetObject()->Simplexes()) {
        if (member->GetName().starts_with(limb)) return HeadingOf(-GetBodyRotationByMode(*member->GetBody()).Column(2));
    }
    throw std::invalid_argument("no such limb");
}

/// How far the held thing lies to the right of the main body's midline.
float OffMidline(const CNetTag& character, const CNetTag& held) {
    const ZynBody& main = MainBody(character);
    return (Transposed(GetBodyRotationByMode(main)) * (held.GetPosition() - GetBodyPositionByMode(main))).x;
}

/// A short press of the arrow on that side, as a player turns towards a thing that lies well off to one side.
void TurnTowards(RunningGame& game, const CNetTag& thing) {
    constexpr float kWellOff = 20;
    const float bearing =
        Between(HeadingOf(Facing(Player())), HeadingOf(Level(thing.GetPosition() - Player().GetPosition())));
    if (std::abs(bearing) < kWellOff) return;
    Hold(game, {bearing > 0 ? kRight : kLeft});
    game.RunSeconds(0.6);
    LookFromBehind(game);
}

class Aiming : public Playground {
protected:
    /// The press of Z that finds the ball, then the one that ends the pull and stands up with it. A ball far off the
    /// facing may be pushed aside by a reaching hand instead; the player then turns towards where it lies, and tries
    /// again.
    [[nodiscard]] bool Catch(CNetTag& ball, const Start& start) {
        constexpr int kTries = 3;
        const Vec3 lies = Ahead(HeadingOf(Facing(Player())) + start.ballAside / kDegrees) * start.ballAhead;
        if (!start.walksIn) {
            if (Fetch(ball, lies)) return true;
            for (int tries = 1; tries < kTries; ++tries) {
                TurnTowards(game, ball);
                if (PullIn()) return true;
            }
            return false;
        }

        Put(ball, Level(Player().GetPosition()) + lies + Vec3{0, -Height(ball), 0});
        game.RunSeconds(0.3);
        Hold(game, {kUp, kRight}, 36);
        game.RunSeconds(0.4);
        Hold(game, {kGrabKey});
        if (!game.RunUntil([] { return Player().record.IsHolding(); }, 6)) return false;
        game.RunSeconds(1.5);
        Hold(game, {kGrabKey});
        return RunUntilState(Player(), motion_state::kIdleHolding, 1);
    }
};

TEST_F(Aiming, FromStandingWalkingAndTurningTheBallFliesWhereThePlayerAimsAndBreaksAMonolithTenAhead) {
    const Start starts[] = {
        {"standing", [](RunningGame& g) { return g.RunSeconds(1), AimFromBehind(g); }},
        {"just caught", AimFromBehind},
        {"walking",
         [](RunningGame& g) {
             const float aim = AimFromBehind(g);
             return g.Press(kUp), g.RunSeconds(1.5), aim;
         },
         1.8f},
        {"stopping",
         [](RunningGame& g) {
             const float aim = AimFromBehind(g);
             return Hold(g, {kUp}, 60), g.RunFrames(4), aim;
         }},
        {"turned left", [](RunningGame& g) { return Hold(g, {kLeft}), g.RunSeconds(0.6), AimFromBehind(g); }},
        {"turned right and walking",
         [](RunningGame& g) {
             Hold(g, {kRight}), g.RunSeconds(0.6);
             const float aim = AimFromBehind(g);
             return g.Press(kUp), g.RunSeconds(1.5), aim;
         },
         1.8f},
        {"walked sideways",
         [](RunningGame& g) {
             g.Press(kLeft), g.RunSeconds(1.5), g.Release(kLeft), g.RunSeconds(0.3);
             return AimFromBehind(g);
         }},
        // Caught off the facing: the hands close on the ball where the pull brings it, in front. At 60 degrees the ball
        // lies level with the reaching hands, and one of them may push it aside before the pull.
        {"walked into a ball at 45 degrees", AimFromBehind, 0, 2.75f, 45, true},
        {"caught from 1 m, 40 degrees left", AimFromBehind, 0, 1, -40},
        {"caught from 1 m, 60 degrees right", AimFromBehind, 0, 1, 60},
        // Turns while holding, with the camera left where it was: the throw goes the way that the arrows led.
        {"turned 45 degrees holding",
         [](RunningGame& g) {
             return Steer(g, {kUp, kRight}, 45, 1.2);
         }},
        {"turned 90 degrees holding", [](RunningGame& g) { return Steer(g, {kLeft}, -90, 1.5); }},
        {"turned 180 degrees holding", [](RunningGame& g) { return Steer(g, {kDown}, 180, 1.8); }},
        {"caught at 45 degrees, turned 90 holding", [](RunningGame& g) { return Steer(g, {kRight}, 90, 1.5); }, 0,
         2.75f, 45, true},
        {"turning round by a short press", [](RunningGame& g) { return Steer(g, {kDown}, 180, 0.5); }, 0, 3, 0, false,
         false},
    };
    HoldRoundsBack();
    CNetTag& ball = *StageObjects("ball").at(0);
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        Put(Player(), {-12, -1.1f, -14});
        LookFromBehind(game);
        Hold(game, {kUp});
        game.RunSeconds(1);
        ASSERT_TRUE(Catch(ball, start));
        const float heldOff = OffMidline(Player(), ball);
        const float aim = start.lead(game);

        const float seen = start.turnsFully ? aim : FacingOf(Player(), "col_body_01");
        const Vec3 target = Level(Player().GetPosition()) + Ahead(seen) * (10 + start.walksOn);
        DropMonolith(target + Vec3{0, -2, 0}, 2);
        const ObjectKey monolith = std::ranges::min(AllOfKind(model_kind::kMonolith), {}, [&](const CNetTag* tag) {
                                       return Length(Level(tag->GetPosition()) - target);
                                   })->Key();
        game.RunSeconds(1);
        const float facing = FacingOf(Player(), "col_body_01");
        const float feet = FacingOf(Player(), "col_r_foot");
        Hold(game, {kGrabKey});
        ASSERT_TRUE(game.RunUntil([&] { return Length(MainBody(ball).LinearVel()) > 10; }, 1.5));
        const Vec3 flight = MainBody(ball).LinearVel();
        std::printf(
            "%-40s held %+5.2f m off  body from aim %+6.1f  feet from body %+5.1f  flight from aim %+6.1f"
            "  from body %+5.1f\n",
            start.name, heldOff, Between(aim, facing), Between(facing, feet), Between(aim, HeadingOf(flight)),
            Between(facing, HeadingOf(flight)));
        EXPECT_LT(std::abs(heldOff), 0.1f);
        EXPECT_LT(std::abs(Between(facing, HeadingOf(flight))), 10);
        if (start.turnsFully) {
            EXPECT_LT(std::abs(Between(aim, HeadingOf(flight))), 10);
        }
        EXPECT_NEAR(Length(flight), 18, 2);
        EXPECT_TRUE(game.RunUntil([&] { return !GetNetTagMng()->FindByKey(monolith); }, 2));

        game.Release(kUp);
        game.RunSeconds(2);
    }
}

}  // namespace
}  // namespace test
