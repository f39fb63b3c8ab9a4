#include "physics/game/object_operations.h"
#include "physics/scene/elements/object_element.h"
#include "room/room.h"
#include "support/game/arrow_keys.h"
#include "support/wait.h"

namespace test {
namespace {

using std::chrono::seconds;
using Match = Room;

constexpr std::chrono::seconds kPatience{180};

DynamicParams PutAt(const Vec3& place) {
    return {.fieldMask = param_bit::kPosition | param_bit::kLinVel, .posA = place, .posB = place};
}

TEST_F(Match, AThrowFliesAtFullPowerAndBreaksAMonolith) {
    ASSERT_TRUE(Play(2));
    const CNetTag& doll = *RoomPlayer::OwnDoll();
    const auto ahead = [&](float distance, float height) {
        const Vec3 place = doll.GetPosition() - distance * GetRotationByMode(doll.record.currentParams).Column(2);
        return Vec3{place.x, -height, place.z};
    };
    const auto tapGrabKey = [&] {
        own->Game().Press(kGrabKey);
        EXPECT_TRUE(own->RunSteps(4));
        own->Game().Release(kGrabKey);
    };

    const auto isBall = [](const CNetTag* tag) { return tag->GetObject()->GetName().starts_with("ball"); };
    const std::vector<CNetTag*> stage = Obstacles(model_kind::kStageObject);
    Change((*std::ranges::find_if(stage, isBall))->Key(), PutAt(ahead(2.5f, 0.6f)));
    ASSERT_TRUE(own->RunSteps(30));
    tapGrabKey();
    ASSERT_TRUE(own->RunUntil([&] { return doll.record.IsHolding(); }));
    const CNetTag& ball = *GetNetTagMng()->FindByKey(doll.record.currentParams.binding.target);
    ASSERT_TRUE(own->RunSteps(20));
    tapGrabKey();  // Lifts it.
    ASSERT_TRUE(own->RunUntil([&] { return doll.record.motionState == motion_state::kIdleHolding; }));
    ASSERT_TRUE(own->RunSteps(30));

    const ObjectKey monolith = [&] {
        const auto hold = GetNetFrame()->HoldHostLock();
        CWorldMngHost& host = *GetNetFrame()->HostWorld();
        return host
            .SpawnObstacleEuler(host.StampClock(), model_kind::kMonolith, ahead(6, 2), {}, {.scale = 2, .mass = 3})
            ->key;
    }();
    ASSERT_TRUE(own->RunSteps(40));
    ASSERT_TRUE(GetNetTagMng()->FindByKey(monolith));

    tapGrabKey();
    float speed = 0;
    EXPECT_TRUE(own->RunUntil([&] {
        speed = std::max(speed, ball.GetMaxSpeed());
        return !Obstacles(model_kind::kMonolithFragments).empty();
    }));
    EXPECT_NEAR(speed, 17, 2.5f);
    EXPECT_FALSE(GetNetTagMng()->FindByKey(monolith));
    ASSERT_TRUE(own->RunUntil([&] { return Obstacles(model_kind::kMonolithFragments).empty(); }));
    EXPECT_TRUE(AllAgree(own->Steps()));
}

TEST_F(Match, TheDeadLeaveTheLastOneWinsAndEveryProgramEnds) {
    ASSERT_TRUE(Play(3));
    const auto dollOf = [](int index) { return GetNetTagMng()->GetAt(ID_KEY_DOLL, index)->Key(); };
    const ObjectKey hosts = dollOf(0), second = dollOf(1);
    const DynamicParams death{.fieldMask = param_bit::kLife, .life = 0};

    // The host is out first, and has to keep the room going for the others.
    Change(hosts, death);
    ASSERT_TRUE(own->RunUntil([] { return RoomPlayer::OwnDoll()->record.currentParams.life == 0; }));
    const double diedAt = Now();
    ASSERT_TRUE(own->RunUntil([] { return RoomPlayer::OwnDoll() == nullptr; }));
    EXPECT_GE(Now() - diedAt, 4.95);
    ASSERT_TRUE(own->RunSteps(7 * 33));
    EXPECT_EQ(own->Seen().Latest().screen, Screen::GameOver);
    for (const Peer& peer : peers) EXPECT_EQ(peer.Seen().Latest().screen, Screen::Game);
    EXPECT_TRUE(AllAgree(own->Steps()));

    Change(second, death);
    ASSERT_TRUE(WaitUntil([&] { return !own->RunFrame(); }, kPatience));
    EXPECT_FALSE(own->Seen().HasShown(Screen::Win));
    int winners = 0;
    for (Peer& peer : peers) {
        EXPECT_EQ(peer.Process().Wait(kPatience), 0);
        EXPECT_NE(peer.Seen().HasShown(Screen::Win), peer.Seen().HasShown(Screen::GameOver));
        winners += peer.Seen().HasShown(Screen::Win);
    }
    EXPECT_EQ(winners, 1);
}

TEST_F(Match, AKilledHostLeavesEveryClientWithGameOver) {
    Peer& host = peers.emplace_back(HostWords(3), Habits{});
    const auto hostListens = [&] { return host.Seen().Latest().relayPort != 0; };
    ASSERT_TRUE(WaitUntil([&] { return hostListens() || !host.Process().Running(); }, kPatience) && hostListens());
    Peer& other = Invite({}, host.Seen().Latest().relayPort);
    own.emplace(installation.Path(), ClientWords(host.Seen().Latest().relayPort, 9), Habits{});
    ASSERT_TRUE(Gather(3));
    ASSERT_TRUE(AllAgree(30));

    host.Process().Kill();
    EXPECT_TRUE(WaitUntil([&] { return !own->RunFrame(); }, kPatience));
    EXPECT_EQ(other.Process().Wait(kPatience), 0);
    EXPECT_TRUE(own->Seen().HasShown(Screen::GameOver) && other.Seen().HasShown(Screen::GameOver));
}

TEST_F(Match, AHostClosesWithoutWaitingForItsClients) {
    ASSERT_TRUE(Play(3));
    // This one never answers, nor does its connection go.
    peers[0].Process().Signal(SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    own.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(25)) << "it has waited until the silent one timed out";

    peers[0].Process().Signal(SIGCONT);
    for (Peer& peer : peers) {
        EXPECT_EQ(peer.Process().Wait(kPatience), 0);
        EXPECT_TRUE(peer.Seen().HasShown(Screen::GameOver));
    }
}

}  // namespace
}  // namespace test
