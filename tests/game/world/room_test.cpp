// The host's process as it really runs, with guests that only talk.

#include <gmock/gmock.h>

#include <list>

#include "game/NetWork/lobby_object.h"
#include "game/command/global_chat.h"
#include "game/messages/game_messages.h"
#include "game/npc/perception.h"
#include "game/session/local_servers.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/host_world_seq.h"
#include "game/world/net_frame.h"
#include "game/world/room_connection.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_mng_host.h"
#include "game/world/world_time_manager.h"
#include "loose_tags.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene.h"
#include "support/content/installation.h"
#include "support/fatal_stop_log.h"
#include "support/game/running_game.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::uint32_t kWholeRoom = net_mode::kLobbyServer | net_mode::kRelayServer | net_mode::kHost;

/// Starts as the UI sequence does, which goes on after a failure.
std::vector<std::string> FatalStopsOfStarting(const NetStartParams& params) {
    const FatalStopLog stops;
    CNetFrame network(params);
    for (int frame = 0; frame < 2; ++frame) {
        if (!network.ServersStarted()) network.StartServers();
        network.Start();
        network.StartClient();
    }
    EXPECT_FALSE(network.WaitPlayers(0.0f));
    network.Shutdown();
    return stops.Messages();
}

TEST(RestDigit, AGuestCountsTheMonolithsOfItsWorldWhereTheHostHasItsRulesList) {
    LooseTags tags;
    NetTagMng& registry = *FindNetTagMng();
    tags.AddObstacle(10, {}, model_kind::kMonolith);
    tags.AddObstacle(11, {}, model_kind::kMonolith);
    tags.AddObstacle(12, {}, model_kind::kMonolithFragments);
    tags.AddBall(13, {});
    EXPECT_EQ(registry.CountStandingMonoliths(false), 2);

    // The host's rules have already struck one from their list: it breaks once the world reaches its stamp.
    registry.monolithRecords = {registry.Find(ID_KEY_OBSTACLE, 10)->record};
    EXPECT_EQ(registry.CountStandingMonoliths(true), 1);
    EXPECT_EQ(registry.CountStandingMonoliths(false), 2);
    registry.monolithRecords.clear();
}

TEST(NetworkStart, EveryFailureEndsInAFatalStopAndNotInAWait) {
    std::optional<LocalServers> other(std::in_place);
    const std::string port = LocalServers::AddressOf(other->relay).port;
    const auto protocol = orv_qsp::create_client_protocol();
    protocol->start(2, 0x10000, 0x10000);
    other->ConnectAsHost(*protocol, 1);

    EXPECT_THAT(FatalStopsOfStarting({.mode = kWholeRoom, .lb_port = "0", .rs_port = port}),
                ElementsAre("the relay server could not start on port " + port));
    EXPECT_THAT(FatalStopsOfStarting({.mode = net_mode::kHost, .rn = 1, .rs_port = port}),
                ElementsAre("セッション作成に失敗", "ホスト作成失敗"));
    other.reset();
    EXPECT_THAT(FatalStopsOfStarting({.mode = net_mode::kClient, .rs_port = port}),
                ElementsAre("クライアントは接続に失敗しました"));
}

TEST(CheckedGetters, NameWhatWasAskedForBeforeItWasMade) {
    const FatalStopLog stops;
    EXPECT_EQ(GetNetFrame(), nullptr);
    EXPECT_EQ(GetWorldTimeManager(), nullptr);
    EXPECT_EQ(GetNetTagMngChecked(), nullptr);
    EXPECT_THAT(stops.Messages(),
                ElementsAre("gpCNetFrame インスタンスの作成が遅い", "gpWorldTimeManager インスタンスの作成が遅い",
                            "gpNetTagMng インスタンスの作成が遅い"));
}

/// A member that keeps what it is sent, and joins again when it is asked to.
class Guest final : public game_client {
public:
    explicit Guest(orv_qsp::client_protocol& protocol)
        : game_client(*ConnectClient("localhost", GetNetFrame()->Params().rs_port, protocol), 0, 0) {}

    ObjectKey Doll() const { return {ID_KEY_DOLL, DollNumber()}; }

    void Command(ObjectKey key, float speed) {
        Send(parser_ZYN_COMMAND::kId, ZYN_COMMAND{key, command_bit::kSpeed, {.speed = speed}}, true);
    }
    void EndTransaction() { Send(parser_TRANSUCTION_END::kId, {}, true); }

    template <class Body>
    std::vector<Body> Received(std::uint16_t id) const {
        std::vector<Body> bodies;
        for (const auto& message : messages) {
            if (message->id() == id) bodies.push_back(message->template read<Body>());
        }
        return bodies;
    }
    bool HasTheWorld() const { return !Received<PerfectSync>(parser_PERFECT_SYNC::kId).empty(); }
    std::vector<ZYN_COMMAND> Commands() const { return Received<ZYN_COMMAND>(parser_ZYN_COMMAND::kId); }

    std::vector<std::unique_ptr<client_game_parser>> messages;

private:
    void OnReceive(const client_game_parser& message) override {
        messages.push_back(message.clone());
        if (message.id() == parser_REJOIN_OK::kId) RestartJoin();
    }
};

class Hosting : public testing::Test {
protected:
    explicit Hosting(const test::GameOptions& options) : game_(installation_.Path(), options) {}
    void TearDown() override { EXPECT_THAT(game_.FatalStops(), IsEmpty()); }

    static CWorldMngClient& World() { return *FindClientWorld(); }
    static CWorldMngHost& Host() { return *GetNetFrame()->HostWorld(); }
    static NetTagMng& Tags() { return *GetNetTagMng(); }
    static bool Playing() { return FindClientWorld() != nullptr && World().IsJoined() && Tags().perfectSync; }
    double Now() { return game_.Frame().GetStepTime(); }

    static std::vector<CNetTag*> Obstacles(std::int32_t modelKind) {
        std::vector<CNetTag*> found;
        for (CNetTag* tag : Tags().Tags(ID_KEY_OBSTACLE)) {
            if (tag->record.modelKind == modelKind) found.push_back(tag);
        }
        return found;
    }

    test::Installation installation_;
    test::RunningGame game_;
};

class Room : public Hosting {
protected:
    Room() : Hosting({.words = {"lb", "rs", "cs", "lgcnt", "2"}, .draw = false, .manualClock = false}) {}

    void SetUp() override {
        protocol_->start(4, 0x100000, 0x100000);
        ASSERT_TRUE(RunUntil([] { return GetNetFrame()->ClientStarted() && World().OwnBit() != 0; }));
        guests_.emplace_back(*protocol_);
        ASSERT_TRUE(RunUntil([&] { return Playing() && First().HasTheWorld(); }));
    }

    bool RunUntil(const std::function<bool()>& condition) {
        const auto poll = [&] {
            protocol_->update();
            for (Guest& guest : guests_) guest.UpdateJoin();
            const auto hold = GetNetFrame()->HoldHostLock();
            return condition();
        };
        return game_.RunUntil(poll, 30.0);
    }

    Guest& First() { return guests_.front(); }

    std::unique_ptr<orv_qsp::client_protocol> protocol_ = orv_qsp::create_client_protocol();
    std::list<Guest> guests_;
};

TEST_F(Room, OnlyAMembersCommandsForItsOwnDollOrAnObstacleGetThrough) {
    const ObjectKey npc = [] {
        const auto hold = GetNetFrame()->HoldHostLock();
        return Host().CreateNpc({10, -2, 0}, 0.0f, model_kind::kMonster)->key;
    }();
    Guest& guest = First();
    for (const ObjectKey key : {ObjectKey{ID_KEY_DOLL, World().DollNumber()}, npc, ObjectKey{ID_KEY_DOLL, 77},
                                ObjectKey{eIdKey{2}, 1}, ObjectKey{ID_KEY_OBSTACLE, 10001}}) {
        guest.Command(key, 1.0f);
    }
    guest.Command(guest.Doll(), std::nanf(""));
    guest.Command({ID_KEY_OBSTACLE, 9000}, 2.0f);
    guest.Command(guest.Doll(), 3.0f);
    guest.EndTransaction();

    ASSERT_TRUE(RunUntil([&] { return !guest.Commands().empty() && guest.Commands().back().values.speed == 3.0f; }));
    EXPECT_EQ(guest.Commands().size(), 2U);
    EXPECT_TRUE(RunUntil([&] { return Tags().FindByKey(guest.Doll())->record.commandValues.speed == 3.0f; }));
}

TEST_F(Room, ThePlayersAndTheNpcsCommandsKeepSeparateTimeMarks) {
    game_.Press('W');
    ASSERT_TRUE(RunUntil([] { return World().LastEndTime() > 0.0; }));
    EXPECT_EQ(World().LastNpcEndTime(), 0.0);
    game_.Release('W');

    const ObjectKey npc = [] {
        const auto hold = GetNetFrame()->HoldHostLock();
        const auto monster = Host().CreateNpc({10, -2, 0}, 0.0f, model_kind::kMonster);
        Host().SendCameDoll(Host().StampClock(), *monster);
        return monster->key;
    }();
    ASSERT_TRUE(
        RunUntil([&] { return testing::Value(First().Commands(), Contains(testing::Field(&ZYN_COMMAND::key, npc))); }));
    const double npcMark = World().LastNpcEndTime();
    EXPECT_GT(npcMark, 0.0);

    game_.Press('S');
    EXPECT_TRUE(RunUntil([&] { return World().LastEndTime() > npcMark; }));
}

/// Sums what this process's own client sends to the host, and spends it as the lobby does a member's allowance.
class OwnClientMeter {
public:
    OwnClientMeter() : bit_(FindClientWorld()->OwnBit()) {
        const auto hold = GetNetFrame()->HoldHostLock();
        handle_ =
            GetNetFrame()->HostWorld()->Session()->add_callback(orv::FunctionCallback<>([this](const auto& argument) {
                const client_game_parser* game = client_game_parser::From(argument.message);
                if (game != nullptr && game->header().senderBit == bit_) Spend(argument.message.length());
                return false;
            }));
    }
    ~OwnClientMeter() {
        const auto hold = GetNetFrame()->HoldHostLock();
        GetNetFrame()->HostWorld()->Session()->remove_callback(handle_);
    }

    /// The least that was left of the burst, in bytes. Below 0 the lobby would have dropped a message.
    double LeastLeft() const {
        const auto hold = GetNetFrame()->HoldHostLock();
        return leastLeft_;
    }
    int Messages() const {
        const auto hold = GetNetFrame()->HoldHostLock();
        return messages_;
    }

private:
    void Spend(std::size_t bytes) {
        const auto now = std::chrono::steady_clock::now();
        const double rested = messages_++ == 0 ? 0.0 : std::chrono::duration<double>(now - last_).count();
        last_ = now;
        left_ = std::min(left_ + lobby_object::kMemberBytesPerSecond * rested, double{lobby_object::kMemberBurstBytes});
        left_ -= static_cast<double>(bytes);
        leastLeft_ = std::min(leastLeft_, left_);
    }

    const MemberBit bit_;
    orv::callback_handle handle_;
    std::chrono::steady_clock::time_point last_;
    double left_ = lobby_object::kMemberBurstBytes;
    double leastLeft_ = left_;
    int messages_ = 0;
};

TEST_F(Room, TheHostsOwnClientStaysInsideTheLobbysMemberLimitWithTwoMonstersAwake) {
    {
        const auto hold = GetNetFrame()->HoldHostLock();
        for (const float x : {10.0f, -10.0f}) {
            const auto monster = Host().CreateNpc({x, -2, 0}, 0.0f, model_kind::kMonster);
            Host().SendCameDoll(Host().StampClock(), *monster);
        }
    }
    const OwnClientMeter meter;
    // Walks, turning and jumping, so that every step has something new to say.
    game_.Press('W');
    const double start = Now();
    int turns = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (Now() > start + 0.4 * turns) {
            const bool left = turns++ % 2 == 0;
            game_.Release(left ? 'D' : 'A');
            game_.Press(left ? 'A' : 'D');
            if (left) game_.Tap('X');
        }
        return Now() > start + 10.0;
    }));
    game_.Release('A');
    game_.Release('D');
    game_.Release('W');
    EXPECT_GT(meter.Messages(), 100);
    EXPECT_GT(meter.LeastLeft(), 0.0);
}

TEST_F(Room, ALateJoinerGetsEveryoneTheWorldAsItNowIsAndALeaverLosesItsDoll) {
    const double joinedAt = Now();
    ASSERT_TRUE(RunUntil([&] { return Now() > joinedAt + 0.5; }));
    First().messages.clear();
    Guest& late = guests_.emplace_back(*protocol_);
    ASSERT_TRUE(
        RunUntil([&] { return late.HasTheWorld() && First().HasTheWorld() && Tags().Count(ID_KEY_DOLL) == 3; }));

    const auto objects = late.Received<ObjectAnnouncement>(parser_came_zyn_object::kId);
    ASSERT_EQ(std::ssize(objects), 3 + game_.Frame().GetStageObjectCount());
    EXPECT_NEAR(objects[1].params.posA.x, 5.0f, 1.0f);
    EXPECT_GT(objects[1].params.posA.y, -2.0f) << "it has fallen since it appeared";
    EXPECT_EQ(objects[2].params.posA, (Vec3{5, -2, 0}));

    guests_.pop_front();
    ASSERT_TRUE(RunUntil([] { return Tags().Count(ID_KEY_DOLL) == 2; }));
    const auto chat = late.Received<ChatText>(parser_GLOBAL_CHAT::kId);
    ASSERT_EQ(chat.size(), 1U);
    EXPECT_EQ(chat[0].Text(), u"\x0008\x0004さんは、ログアウトしました⇒\x0008\x0004");
}

TEST_F(Room, ChatLinesAreAddedToTheLogAndALongOneIsCut) {
    World().TakeMessageLog();
    SendGlobalChat(u"a");
    SendGlobalChat(std::u16string(2000, u'あ'));

    // The server keeps a member's messages in order, so the answer to this request comes behind both lines.
    const ZYN_COMMAND marker{{ID_KEY_DOLL, World().DollNumber()}, command_bit::kSpeed, {.speed = 7.0f}};
    World().Request(parser_ZYN_COMMAND::kId, marker);
    ASSERT_TRUE(WaitUntil([&] {
        const auto hold = GetNetFrame()->HoldHostLock();
        GetNetFrame()->WaitPlayers(0.0f);
        GetWorldTimeManager()->Advance(1.0f);
        game_.Frame().SetStepTime(GetWorldTimeManager()->GetTime());
        GetNetFrame()->ClientStep(false);
        return Tags().FindByKey(marker.key)->record.commandValues.speed == 7.0f;
    }));
    GetNetFrame()->ClientStep(true);
    EXPECT_EQ(World().TakeMessageLog(), u"：a\n：" + std::u16string(1023, u'あ'));
}

TEST_F(Room, ADeadPlayerIsRemovedAfterFiveSeconds) {
    const ObjectKey doll = First().Doll();
    ASSERT_TRUE(RunUntil([&] {
        Tags().FindByKey(doll)->GetObjectRecord()->life = 0;
        return true;
    }));
    const double diedAt = Now();
    gpPelInterface->ChangeState(Screen::None);  // The win screen would end the program first.
    ASSERT_TRUE(RunUntil([&] { return Tags().FindByKey(doll) == nullptr; }));
    EXPECT_GT(Now() - diedAt, 4.9);
}

TEST_F(Room, AFrameMayMakeFourteenRequests) {
    const FatalStopLog stops;
    const auto request = [] { World().Request(parser_ZYN_COMMAND::kId, ZYN_COMMAND{.key = {ID_KEY_OBSTACLE, 9000}}); };
    for (int i = 0; i < 15; ++i) request();
    EXPECT_THAT(stops.Messages(), ElementsAre(HasSubstr("クライアント発信規制")));
    ASSERT_TRUE(RunUntil([&] { return !First().Commands().empty(); }));
    EXPECT_TRUE(RunUntil([&] { return First().Commands().size() == 14; }));
}

TEST_F(Room, AWorldThatHasStoodStillReadsNoMoreThanItCanKeep) {
    const ZYN_COMMAND last{{ID_KEY_DOLL, World().DollNumber()}, command_bit::kSpeed, {.speed = 7.0f}};
    // The host runs on meanwhile. Its step time ahead of the commands lets the world step, and so execute them, before
    // it reads the next one, which comes only behind all of them.
    ASSERT_TRUE(WaitUntil([&] {
        const auto hold = GetNetFrame()->HoldHostLock();
        return Host().HostRealTime() > Now() + 0.1;
    }));
    {
        const auto hold = GetNetFrame()->HoldHostLock();
        Host().SendStepTime();
        for (int i = 0; i < 6000; ++i) Host().Send(World().OwnBit(), Now(), parser_ZYN_COMMAND::kId, ZYN_COMMAND{});
        Host().Send(World().OwnBit(), Now(), parser_ZYN_COMMAND::kId, last);
    }
    const auto poll = [] {
        GetNetFrame()->PollNetwork();
        return World().IsSwamped();
    };
    ASSERT_TRUE(WaitUntil(poll));
    // However many messages the last read brought, the world took them one by one up to one above its limit.
    EXPECT_EQ(World().CountWaiting(), 4001u);
    const int waiting = World().CountDue(false);
    GetNetFrame()->FlushServers();
    poll();
    EXPECT_EQ(World().CountDue(false), waiting);
    EXPECT_TRUE(RunUntil([&] { return Tags().FindByKey(last.key)->record.commandValues.speed == 7.0f; }));
}

TEST_F(Room, ASimulationThatFallsBehindSlowsTheHost) {
    EXPECT_TRUE(RunUntil([] {
        GetNetFrame()->UnlockHost();
        platform::SleepMilliseconds(100);  // Ten frames a second.
        GetNetFrame()->LockHost();
        return Host().TimeFactor() < 0.9f;
    }));
}

TEST_F(Room, ALaggingWorldAsksToSlowDownAtMostEveryThreeTenthsOfASecond) {
    // Messages that the host ignores mark where the counting begins and ends.
    int marks = 0, requests = 0;
    const auto mark = [] { World().Send(parser_leave_form_game_ng::kId, {}, true); };
    const auto hold = GetNetFrame()->HoldHostLock();
    const auto counter = Host().Session()->add_callback(orv::FunctionCallback<>([&](const auto& argument) {
        marks += argument.message.id() == parser_leave_form_game_ng::kId;
        requests += marks == 1 && argument.message.id() == parser_PLEASE_SLOW_DOWN::kId;
        return false;
    }));

    mark();
    const double start = GetWorldTimeManager()->GetTime() + 1.0;
    for (int frame = 0; frame < 25; ++frame) {
        GetWorldTimeManager()->SetTime(start + 0.04 * frame);
        World().CheckSlowDown();
    }
    mark();
    EXPECT_TRUE(WaitUntil([&] {
        GetNetFrame()->PollNetwork();
        Host().Session()->protocol().update();
        return marks == 2;
    }));
    EXPECT_EQ(requests, 4);
    Host().Session()->remove_callback(counter);
}

class Alone : public Hosting {
protected:
    Alone() : Hosting({.draw = false, .frameSeconds = 1.0 / 33.0}) {}

    void SetUp() override {
        ASSERT_TRUE(game_.RunUntil([] { return gpPelInterface->GetState() == Screen::Title; }));
        game_.Tap(platform::key::kDown);  // The first key only gives the start button the focus.
        game_.Tap(platform::key::kEnter);
        ASSERT_TRUE(game_.RunUntil(Playing));
    }

    static std::vector<CNetTag*> Monoliths() { return Obstacles(model_kind::kMonolith); }

    /// Runs a frame in which the host sees these as the monoliths' latest hits.
    void Strike(const std::vector<HIT_INFO>& hits) {
        game_.Frame().stepped = false;
        ASSERT_TRUE(game_.RunUntil([&] { return game_.Frame().stepped; }));
        for (CNetTag* monolith : Monoliths()) monolith->record.hits = hits;
        game_.RunFrames();
    }
};

TEST_F(Alone, AMonolithBreaksOnceAndOnlyUnderAHardNewHitOfAnObstacle) {
    GetHostWorldSeq()->Reset();  // Counts from step time 0, however long the joining took.
    ASSERT_TRUE(game_.RunUntil([] { return GetHostWorldSeq()->Round() == 1; }));
    EXPECT_NEAR(Now(), 15.0, 0.2);
    ASSERT_TRUE(game_.RunUntil([] { return !Monoliths().empty(); }));
    EXPECT_EQ(Monoliths().at(0)->record.currentParams.scale, 2.0f);

    const ObjectKey ball{ID_KEY_OBSTACLE, 2};
    Strike(
        {{ball, 0.0f, {1.49f, 0, 0}}, {{ID_KEY_DOLL, 2}, 0.0f, {50, 0, 0}}, {{ID_KEY_OBSTACLE, 3}, 0.1f, {50, 0, 0}}});
    EXPECT_EQ(Tags().monolithRecords.size(), 1U);

    ASSERT_TRUE(game_.RunUntil([&] {
        for (CNetTag* monolith : Monoliths()) monolith->record.hits.assign(2, {ball, 0.0f, {1.5f, 0, 0}});
        return Monoliths().empty();
    }));
    EXPECT_EQ(Host().AllocateObstacleId(), game_.Frame().GetStageObjectCount() + 4)
        << "one monolith, one set of fragments";
    EXPECT_EQ(Obstacles(model_kind::kMonolithFragments).size(), 1U);
}

TEST_F(Alone, FragmentsStartWhereTheirMonolithStoodAndGoAfterTheirTime) {
    const DynamicParams start{.fieldMask = param_bit::kPosition | param_bit::kScale | param_bit::kFrozen,
                              .frozen = 1,
                              .posB = {1, -30, 2},
                              .scale = 2};
    const ObjectKey monolith{ID_KEY_OBSTACLE, 5000}, fragments{ID_KEY_OBSTACLE, 5001};
    const CNetTag& whole = *Tags().CreateTag(monolith, &start, false, model_kind::kMonolith);
    ASSERT_TRUE(game_.RunUntil([&] { return whole.record.snapshotValid; }));

    const CNetTag& broken = *Tags().ReplaceTag(monolith, fragments, 1.5f, false, model_kind::kMonolithFragments);
    EXPECT_EQ(Tags().FindByKey(monolith), nullptr);
    ASSERT_TRUE(game_.RunUntil([&] { return broken.record.snapshotValid; }));
    EXPECT_LT(Length(broken.record.currentParams.posB - Vec3{1, -31.2f, 2}), 1e-3f);
    EXPECT_EQ(broken.record.currentParams.scale, 2.0f);

    const double brokenAt = Now();
    ASSERT_TRUE(game_.RunUntil([&] { return Tags().FindByKey(fragments) == nullptr; }));
    EXPECT_NEAR(Now() - brokenAt, 1.5, 0.1);
}

TEST_F(Alone, OnlyAHarmfulHitOnATriggerCallsItsMonsterAndOnlyOnce) {
    const auto obstacles = Tags().Tags(ID_KEY_OBSTACLE);
    const auto found = std::ranges::find_if(obstacles, [](const CNetTag* tag) { return tag->record.hitCheckFlag; });
    ASSERT_NE(found, obstacles.end());
    NET_TAG& trigger = (*found)->record;

    for (const auto& [harmful, dolls] : {std::pair{false, 1}, {true, 2}, {true, 2}}) {
        trigger.hits = {{{ID_KEY_DOLL, 2}, 0.0f, {9, 0, 0}, harmful}};
        game_.RunSeconds(0.5);
        ASSERT_EQ(Tags().Count(ID_KEY_DOLL), dolls);
    }
    const CNetTag& monster = *Tags().GetAt(ID_KEY_DOLL, 1);
    EXPECT_TRUE(monster.record.npcFlag && monster.record.modelKind == model_kind::kMonster);
    EXPECT_LT(GroundDistance(monster.GetPosition(), trigger.spawnPosition), 2.0f);
}

TEST_F(Alone, APullShowsItsTrailEveryHalfSecond) {
    CNetTag& doll = *Tags().GetAt(ID_KEY_DOLL, 0);
    const auto effectsAfter = [&](float seconds) {
        const auto& running = game_.Frame().GetScene()->Effects().Instances();
        const auto before = std::ssize(running);
        NetTagMng::ActionTrail(doll, {0, -1, 0}, {0, -1, 5}, seconds);
        return std::ssize(running) - before;
    };
    EXPECT_EQ(effectsAfter(0.4f), 0);
    EXPECT_EQ(effectsAfter(0.2f), 4) << "the stream, the glow, and sparks at each hand";
    EXPECT_TRUE(game_.Frame().GetEffects()->IsFlashing());
    EXPECT_EQ(effectsAfter(0.3f), 0);
    EXPECT_EQ(effectsAfter(0.15f), 4);
}

TEST_F(Alone, TwelveRoundsFollowEachOtherAndTheLastIsOneGiant) {
    const CHostWorldSeq& rules = *GetHostWorldSeq();
    double clearedAt = 0.0;
    for (int round = 1; round <= 12; ++round) {
        ASSERT_TRUE(game_.RunUntil([&] { return rules.Round() == round; }));
        if (round > 1) {
            EXPECT_GT(Now() - clearedAt, 4.0);
        }
        if (round == 12) break;
        ASSERT_TRUE(game_.RunUntil([] { return !Monoliths().empty(); }));
        ASSERT_TRUE(game_.RunUntil([&] {
            for (CNetTag* monolith : Monoliths()) monolith->record.hits = {{{ID_KEY_OBSTACLE, 2}, 0.0f, {9, 0, 0}}};
            if (!Tags().monolithRecords.empty()) clearedAt = Now();
            return Monoliths().empty();
        }));
    }
    ASSERT_EQ(Tags().monolithRecords.size(), 1U);
    EXPECT_EQ(Tags().monolithRecords[0].pendingParams.scale, 6.0f);
}

}  // namespace
