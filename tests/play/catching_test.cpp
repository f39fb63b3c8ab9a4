#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "play/playground.h"

// Z pressed and let go as a person does it, at a ball lying on the floor. The game samples its keys at every frame,
// here 60 to the second, and steps its world 33 times a second.

namespace test {
namespace {

using namespace platform::key;
using namespace motion_state;

constexpr Vec3 kOpenGround{0, -1.1f, -16};
/// Where a ball waits while it is not being tried.
constexpr Vec3 kBallPark{14, -0.4f, 23};
constexpr float kBallRadius = 0.4f;

/// Frames of 1/60 s.
constexpr int kShortPress = 6;
constexpr int kPress = 9;
constexpr int kLongPress = 12;

Vec3 Turned(const Vec3& way, float degrees) {
    const float angle = degrees * kPi / 180;
    return {way.x * std::cos(angle) - way.z * std::sin(angle), 0, way.x * std::sin(angle) + way.z * std::cos(angle)};
}

enum class Outcome { Held, HeldAnother, NotDrawnIn, DrawnInNotHeld };

char Letter(Outcome outcome) {
    switch (outcome) {
        case Outcome::Held: return 'Y';
        case Outcome::HeldAnother: return 'O';
        case Outcome::NotDrawnIn: return '-';
        case Outcome::DrawnInNotHeld: return 'x';
    }
    return '?';
}

class Catching : public Playground {
protected:
    void SetUp() override {
        Playground::SetUp();
        HoldRoundsBack();
        // All but the first ball wait in a far corner, out of every try's way.
        const std::vector<CNetTag*> balls = StageObjects("ball");
        for (std::size_t i = 1; i < balls.size(); ++i) {
            const auto slot = static_cast<float>(i);
            Put(*balls[i], kBallPark + Vec3{1.5f * std::fmod(slot, 6.0f), 0, -1.5f * std::floor(slot / 6)});
        }
    }

    CNetTag& Ball() const { return *StageObjects("ball").at(0); }

    /// Lets go of whatever the player holds, puts the ball away and the player on open ground, facing +z at rest.
    void StartAfresh() {
        if (Player().record.IsHolding()) {
            // The first press ends the pull, the second throws.
            game.Tap(kGrabKey, kPress);
            game.RunSeconds(0.4);
            game.Tap(kGrabKey, kPress);
            ASSERT_TRUE(game.RunUntil([] { return !Player().record.IsHolding(); }, 2));
        }
        // Still at it while the throw takes hold, so that the ball does not fly off.
        for (int frame = 0; frame < 20; ++frame) {
            Put(Ball(), kBallPark);
            game.RunFrames();
        }
        Put(Player(), kOpenGround);
        game.RunSeconds(0.5);
        game.Tap(kUp, 30);
        game.RunSeconds(1);
    }

    /// Lays the ball that far ahead of the player and that many degrees to the side of its facing, and presses Z.
    Outcome ReachFor(float distance, float degrees, int pressFrames) {
        CNetTag& ball = Ball();
        const Vec3 at = Level(Player().GetPosition()) + Turned(Facing(Player()), degrees) * distance;
        Put(ball, at + Vec3{0, -kBallRadius, 0});
        game.RunFrames(2);
        game.Tap(kGrabKey, pressFrames);

        int pulling = 0;
        const auto settled = [&] {
            if (Player().record.IsHolding()) return true;
            pulling = Player().record.motionState == kGrabbing ? pulling + 1 : 0;
            // Half a second into the pull, a ball that has not stirred is not being drawn in.
            return pulling > 30 && Length(Level(ball.GetPosition()) - at) < 0.05f;
        };
        std::ignore = game.RunUntil(settled, 4);
        const NET_TAG& player = Player().record;
        if (!player.IsHolding()) {
            return Length(Level(ball.GetPosition()) - at) < 0.05f ? Outcome::NotDrawnIn : Outcome::DrawnInNotHeld;
        }
        if (player.currentParams.binding.target != ball.Key()) return Outcome::HeldAnother;
        game.RunSeconds(0.3);
        return HeldInBothHands(ball) ? Outcome::Held : Outcome::DrawnInNotHeld;
    }

    bool HeldInBothHands(const CNetTag& ball) const {
        const BindingRecord& binding = Player().record.currentParams.binding;
        const bool bothHands = binding.target == ball.Key() && binding.hands == 3;
        // The catch joints give a little when the arms swing.
        constexpr float kInHand = kBallRadius + 0.3f;
        return bothHands && Length(Limb(Player(), "col_r_hand") - ball.GetPosition()) < kInHand &&
               Length(Limb(Player(), "col_l_hand") - ball.GetPosition()) < kInHand;
    }
};

/// What the player was doing just before the press, and how long Z is held.
struct StartPose {
    const char* name;
    std::function<void(RunningGame&)> prepare;
    int pressFrames;
};

void PrintTo(const StartPose& pose, std::ostream* out) {
    *out << pose.name;
}

class CatchEnvelope : public Catching, public testing::WithParamInterface<StartPose> {};

/// The ball is sought within 1.5 of the line from the hands straight ahead, so only what lies within that much of
/// the facing can be drawn in. Those places must catch nearly always; the rest is only shown.
TEST_P(CatchEnvelope, BallsAheadAreDrawnInAndHeldInBothHands) {
    constexpr float kDistances[] = {1, 2, 3, 4, 5, 6};
    constexpr float kDegrees[] = {-45, -30, -15, 0, 15, 30, 45};
    const auto withinReach = [](float distance, float degrees) {
        return distance <= 4 && std::abs(degrees) <= 30 && distance * std::sin(std::abs(degrees) * kPi / 180) < 1.4f;
    };

    std::map<std::pair<float, float>, Outcome> outcomes;
    int tries = 0, caught = 0;
    for (const float distance : kDistances) {
        for (const float degrees : kDegrees) {
            StartAfresh();
            GetParam().prepare(game);
            const Outcome outcome = ReachFor(distance, degrees, GetParam().pressFrames);
            outcomes[{distance, degrees}] = outcome;
            if (withinReach(distance, degrees)) {
                ++tries;
                caught += outcome == Outcome::Held;
            }
            EXPECT_TRUE(AllOfKind(model_kind::kMonster).empty());
            EXPECT_EQ(Life(Player()), 100);
        }
    }

    std::printf("%s, Z held %d ms. Y held in both hands, O another ball held, - not drawn in, x drawn in, not held\n",
                GetParam().name, GetParam().pressFrames * 1000 / 60);
    std::printf("      ");
    for (const float degrees : kDegrees) std::printf("%5.0f", degrees);
    for (const float distance : kDistances) {
        std::printf("\n%3.0f m ", distance);
        for (const float degrees : kDegrees) std::printf("%5c", Letter(outcomes[{distance, degrees}]));
    }
    std::printf("\nwithin reach: %d of %d held\n", caught, tries);
    EXPECT_GE(caught * 10, tries * 9);
}

INSTANTIATE_TEST_SUITE_P(
    FromStanding, CatchEnvelope,
    testing::Values(StartPose{"idle, breathing in", [](RunningGame&) {}, kPress},
                    StartPose{"idle, breathing out", [](RunningGame& game) { game.RunSeconds(1.1); }, kShortPress},
                    StartPose{"idle, at rest again", [](RunningGame& game) { game.RunSeconds(2.2); }, kLongPress},
                    StartPose{"a walk just stopped",
                              [](RunningGame& game) {
                                  game.Press(kUp);
                                  game.RunSeconds(1);
                                  game.Release(kUp);
                                  game.RunSeconds(0.1);
                              },
                              kPress},
                    StartPose{"just turned right",
                              [](RunningGame& game) {
                                  game.Press(kRight);
                                  game.RunSeconds(0.3);
                                  game.Release(kRight);
                                  game.RunSeconds(0.1);
                              },
                              kShortPress},
                    StartPose{"just turned left",
                              [](RunningGame& game) {
                                  game.Press(kLeft);
                                  game.RunSeconds(0.5);
                                  game.Release(kLeft);
                                  game.RunSeconds(0.2);
                              },
                              kLongPress}),
    [](const testing::TestParamInfo<StartPose>& param) { return "Pose" + std::to_string(param.index); });

TEST_F(Catching, APressThatDrawsNothingInLeavesThePlayerFreeWithinASecond) {
    // Nothing ahead at all, and a ball too far to the side.
    const std::optional<std::pair<float, float>> misses[] = {std::nullopt, std::pair{4.0f, 45.0f}};
    for (const auto& miss : misses) {
        for (const bool walkAway : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (miss ? "a ball aside" : "nothing ahead") << (walkAway ? ", walks" : ", Z"));
            StartAfresh();
            CNetTag& aside = *StageObjects("ball").at(1);
            if (miss) {
                const Vec3 at = Level(Player().GetPosition()) + Turned(Facing(Player()), miss->second) * miss->first;
                Put(aside, at + Vec3{0, -kBallRadius, 0});
            }
            game.Tap(kGrabKey, kPress);
            game.RunSeconds(1 - (kPress + 1) / 60.0);
            EXPECT_FALSE(Player().record.IsHolding());

            if (walkAway) {
                const Vec3 from = Player().GetPosition();
                game.Press(kUp);
                game.RunSeconds(1);
                game.Release(kUp);
                EXPECT_EQ(Player().record.motionState, kWalk);
                EXPECT_GT(Length(Level(Player().GetPosition() - from)), 1);
            } else {
                EXPECT_EQ(ReachFor(2, 0, kPress), Outcome::Held);
            }
            Put(aside, kBallPark + Vec3{0, 0, 2});
        }
    }
}

TEST_F(Catching, ABallIsCarriedThroughTenSecondsOfWalkingRunningAndTurning) {
    struct Leg {
        std::set<platform::KeyCode> keys;
        double seconds;
        /// Tapped once before being held, as for a run.
        bool doubleTap = false;
    };
    const Leg course[] = {{{kUp}, 2}, {{kUp, kRight}, 1}, {{kDown}, 1.5, true}, {{kLeft}, 1.5, true}, {{kRight}, 0.6},
                          {{}, 0.4},  {{kUp}, 1.5, true}, {{kDown, kLeft}, 1},  {{kRight}, 0.5}};
    // Straight from the pull, and after Z has ended it.
    for (const bool pullEnded : {false, true}) {
        SCOPED_TRACE(pullEnded ? "holding still" : "still pulling");
        StartAfresh();
        ASSERT_EQ(ReachFor(2, 0, kPress), Outcome::Held);
        if (pullEnded) {
            game.Tap(kGrabKey, kPress);
            ASSERT_TRUE(RunUntilState(Player(), kIdleHolding, 1));
        }

        const Vec3 from = Player().GetPosition();
        int frames = 0, held = 0;
        float walked = 0;
        Vec3 last = from;
        for (const Leg& leg : course) {
            if (leg.doubleTap) {
                for (const platform::KeyCode key : leg.keys) game.Tap(key, 4);
                game.RunFrames(4);
            }
            for (const platform::KeyCode key : leg.keys) game.Press(key);
            Watch(leg.seconds, [&] {
                ++frames;
                held += HeldInBothHands(Ball());
                walked += Length(Level(Player().GetPosition() - last));
                last = Player().GetPosition();
            });
            for (const platform::KeyCode key : leg.keys) game.Release(key);
        }
        game.RunSeconds(1);
        EXPECT_GE(frames, 600);
        EXPECT_EQ(held, frames);
        EXPECT_TRUE(HeldInBothHands(Ball()));
        EXPECT_GT(walked, 12);
        EXPECT_EQ(Life(Player()), 100);
    }
}

}  // namespace
}  // namespace test
