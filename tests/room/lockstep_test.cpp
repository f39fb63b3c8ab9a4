#include <set>

#include "room/room.h"
#include "support/room/lagging_proxy.h"

namespace test {
namespace {

using namespace motion_state;
using Lockstep = Room;

constexpr Habits kBrawling{.brawls = true, .heals = true};

TEST_F(Lockstep, ThreeUnequalPlayersSeeTheSameBrawlAtEveryStep) {
    constexpr int kSteps = 2000;
    ASSERT_TRUE(Host(3, {.frameRate = 60, .brawls = true, .heals = true}));
    const LaggingProxy badLine(Port());
    Invite({.frameRate = 45,
            .quality = 3,
            .framesPerDraw = 60,
            .camera = CameraWork::Behind,
            .brawls = true,
            .heals = true});
    Invite({.frameRate = 144,
            .quality = 1,
            .framesPerDraw = 70,
            .camera = CameraWork::Circling,
            .brawls = true,
            .heals = true},
           badLine.Port());
    ASSERT_TRUE(Gather(3));

    std::set<std::int32_t> missing{kWalk, kJump, kKick, kGrabbing, kWalkHolding, kThrowStart, kStaggered};
    const auto hasSeenEverything = [&] {
        for (const CNetTag* doll : GetNetTagMng()->Tags(ID_KEY_DOLL)) {
            const std::int32_t state = doll->record.motionState;
            if (!doll->record.npcFlag) missing.erase(state == kKnockedDown ? kStaggered : state);
        }
        return missing.empty() && own->Steps() >= kSteps;
    };
    EXPECT_TRUE(own->RunUntil(hasSeenEverything, std::chrono::seconds(700)))
        << own->Steps() << " steps, and still no motion state " << testing::PrintToString(missing);
    EXPECT_EQ(own->Seen().Latest().players, 3);
    EXPECT_TRUE(AllAgree(kSteps));
}

TEST_F(Lockstep, OneChangedBitInOneWorldShows) {
    constexpr int kNudgedStep = 40;
    ASSERT_TRUE(Host(2));
    const Peer& peer = Invite({.nudgesAt = kNudgedStep});
    ASSERT_TRUE(Gather(2));
    EXPECT_FALSE(AllAgree(2 * kNudgedStep));
    EXPECT_NEAR(Compare(own->Seen(), peer.Seen()).firstDifferenceAt * 33, kNudgedStep, 0.01);
}

TEST_F(Lockstep, ALateJoinerBringsEveryoneIntoOneNewWorldEvenIfSomebodyDiesMeanwhile) {
    ASSERT_TRUE(Host(3, kBrawling));
    Invite({.frameRate = 100, .camera = CameraWork::Circling, .brawls = true, .heals = true});
    Peer& doomed = Invite(kBrawling);
    ASSERT_TRUE(Gather(3));
    // The new world is to be rebuilt with a monolith in it, and with somebody's hands full.
    const auto isHolding = [](const CNetTag* doll) { return doll->record.IsHolding(); };
    ASSERT_TRUE(own->RunUntil([&] { return !Obstacles(model_kind::kMonolith).empty(); }));
    ASSERT_TRUE(own->RunUntil([&] { return std::ranges::any_of(GetNetTagMng()->Tags(ID_KEY_DOLL), isHolding); }));

    const auto roundHasBegun = [] { return !FindClientWorld()->IsJoined(); };
    Invite(kBrawling);
    ASSERT_TRUE(own->RunUntil(roundHasBegun));
    ASSERT_TRUE(Gather(4));
    ASSERT_TRUE(AllAgree(200, Now()));
    EXPECT_TRUE(AllAgree(0));

    // Stopped, it cannot answer the next round.
    doomed.Process().Signal(SIGSTOP);
    Invite(kBrawling);
    ASSERT_TRUE(own->RunUntil(roundHasBegun));
    doomed.Process().Kill();
    ASSERT_TRUE(own->RunSteps(20));
    ASSERT_TRUE(Gather(4));
    EXPECT_TRUE(AllAgree(200, Now()));
    EXPECT_TRUE(AllAgree(0));
    EXPECT_EQ(own->Seen().Latest().screen, Screen::Game);
}

}  // namespace
}  // namespace test
