#include <gmock/gmock.h>

#include <list>
#include <set>

#include "game/messages/game_messages.h"
#include "game/session/game_client.h"
#include "game/session/game_host.h"
#include "game/session/local_servers.h"
#include "platform/os/clock.h"
#include "support/fatal_stop_log.h"
#include "support/hex_bytes.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

constexpr std::uint16_t kRoom = 7;
constexpr double kStep = game_host::kStep;

struct Surroundings final : HostSurroundings {
    MemberBit OwnPlayerBit() const override { return ownPlayer; }
    bool HasPerfectSync() const override { return perfectSync; }
    double WorldTime() const override { return worldTime; }
    std::optional<float> PhysicsStep() const override { return game_host::kStep; }
    std::optional<StageIdWindow> StageIds() const override { return stage; }
    std::vector<ObjectAnnouncement> CurrentObjects() const override { return objects; }
    bool StepRules(double, float) override { return std::exchange(rulesSend, false); }

    MemberBit ownPlayer = 2;
    bool perfectSync = false;
    double worldTime = 1000.0;
    StageIdWindow stage{100, 2};
    std::vector<ObjectAnnouncement> objects;
    bool rulesSend = false;
};

/// The smallest game: every member gets a doll and the world, and commands are passed on.
class Host final : public game_host {
public:
    using game_host::game_host;

    std::set<std::uint16_t> idsFromMembers;
    std::vector<std::uint32_t> echoes;
    int slowDowns = 0;

private:
    bool AdmitJoiner(MemberBit member, const MemberName& name) override {
        if (HasMember(member)) return false;
        const std::uint16_t doll = AllocateDollId();
        RegisterDollImage({.key = {ID_KEY_DOLL, doll}}, member);
        AddMember(member, doll, name);
        return true;
    }
    bool SendPendingCreations(double) override { return false; }

    void OnMessage(const client_game_parser& message, double stamp, bool rejoin) override {
        const MemberBit sender = message.header().senderBit;
        if (sender != OwnBit()) idsFromMembers.insert(message.id());
        switch (message.id()) {
            case parser_join_game_request::kId:
                Send(sender, kUnstamped, parser_join_game_ok::kId, JoinGrant{Members().at(sender).dollNumber});
                SendExitCreatedObstacles(stamp, sender);
                SendAllDolls(stamp, sender);
                SendAllObstacles(stamp, sender, rejoin);
                SendMemberDirectory(kUnstamped, sender);
                Send(sender, stamp, parser_PERFECT_SYNC::kId, PerfectSync{1});
                break;
            case parser_ZYN_COMMAND::kId: Send(JoinedMask(), stamp, message.id(), message.read<ZYN_COMMAND>()); break;
            case parser_from_session_leaveout::kId: RemoveMember(message.read<MemberBitBody>().memberBit); break;
            case parser_PLEASE_SLOW_DOWN::kId: ++slowDowns; break;
            case parser_ECHO::kId: echoes.push_back(message.read<Echo>().sentMs); break;
        }
    }
};

class Client final : public game_client {
public:
    using game_client::game_client;

    void Transaction(int firstMark, int count = 1) {
        for (int i = 0; i < count; ++i) Send(parser_ZYN_COMMAND::kId, ZYN_COMMAND{.key = {.id = firstMark + i}}, true);
        Send(parser_TRANSUCTION_END::kId, {}, true);
    }

    bool answersRejoin = true;
    int rejoinRequests = 0;
    int worldsReceived = 0;
    std::vector<std::pair<int, int>> world;        ///< Id and life of each announced object; -id for an exit.
    std::vector<std::pair<int, double>> commands;  ///< Mark and stamp.
    std::vector<StepTime> stepTimes;
    std::vector<std::u16string> chat;
    std::string announced;

private:
    void OnJoinAccepted() override { world.clear(); }
    void OnAnnounce(std::string_view text) override { announced = text; }

    void OnReceive(const client_game_parser& message) override {
        switch (message.id()) {
            case parser_REJOIN_OK::kId:
                ++rejoinRequests;
                if (answersRejoin) RestartJoin();
                break;
            case parser_came_zyn_object::kId: {
                const auto object = message.read<ObjectAnnouncement>();
                world.emplace_back(object.key.id, object.params.life);
                break;
            }
            case parser_EXIT_ZYN_OBJECT::kId: world.emplace_back(-message.read<ObjectKey>().id, 0); break;
            case parser_USER_DAT::kId: {
                const auto entry = message.read<MemberEntry>();
                SetMember(entry.memberBit, entry.dollNumber, entry.name);
                break;
            }
            case parser_PERFECT_SYNC::kId: ++worldsReceived; break;
            case parser_ZYN_COMMAND::kId:
                commands.emplace_back(message.read<ZYN_COMMAND>().key.id, message.header().stamp);
                break;
            case parser_STEP_TIME::kId: stepTimes.push_back(message.read<StepTime>()); break;
            case parser_GLOBAL_CHAT::kId: chat.emplace_back(message.read<ChatText>().Text()); break;
        }
    }
};

ObjectAnnouncement Object(eIdKey kind, int id, int life) {
    return {.key = {kind, id}, .params = {.fieldMask = param_bit::kLife, .life = life}};
}

/// A host and its clients on real sockets. The host ticks only when a test says so, and time passes only then.
class GameSession : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(fatalStops.Messages(), testing::IsEmpty()); }

    void CreateRoom(int awaited) {
        protocol.start(8, 0x100000, 0x100000);
        host.emplace(servers.ConnectAsHost(protocol, kRoom), kHostBit, kRoom, awaited, 0, surroundings);
    }

    [[nodiscard]] bool PollUntil(auto condition) {
        return WaitUntil([&] {
            protocol.update();
            for (Client& client : clients) client.UpdateJoin();
            return condition();
        });
    }
    [[nodiscard]] bool TickUntil(auto condition, float seconds = 0.0f) {
        return PollUntil([&] {
            host->Tick(seconds);
            return condition();
        });
    }

    /// Waits until all that the client has sent is with the host.
    void Deliver(Client& client) {
        const int before = host->slowDowns;
        client.Send(parser_PLEASE_SLOW_DOWN::kId, SlowDownRequest{}, true);
        ASSERT_TRUE(PollUntil([&] { return host->slowDowns > before; }));
    }

    /// A new client whose join request is with the host.
    Client& Knock() {
        Client& client = clients.emplace_back(servers.Connect(protocol), kRoom, 0);
        EXPECT_TRUE(PollUntil([&] { return client.CurrentJoinStep() == game_client::JoinStep::AwaitJoin; }));
        Deliver(client);
        return client;
    }

    /// Closes the client and waits until the host has been told.
    void Leave(Client& client) {
        bool told = false;
        const auto watcher = host->Session()->add_callback(orv::FunctionCallback<>([&](const auto& argument) {
            return told = told || argument.message.id() == parser_session_client_closed::kId;
        }));
        client.Close();
        EXPECT_TRUE(PollUntil([&] { return told; }));
        host->Session()->remove_callback(watcher);
    }

    void StartWithTwo() {
        CreateRoom(2);
        first = &Knock();
        second = &Knock();
        ASSERT_TRUE(TickUntil([&] { return first->worldsReceived == 1 && second->worldsReceived == 1; }));
        surroundings.perfectSync = true;
        surroundings.objects = {Object(ID_KEY_DOLL, 2, 50), Object(ID_KEY_DOLL, 3, 60)};
    }

    FatalStopLog fatalStops;
    platform::ManualClock clock{10s};
    LocalServers servers;
    orv_qsp::client_protocol protocol;
    Surroundings surroundings;
    std::optional<Host> host;
    std::list<Client> clients;
    Client* first = nullptr;
    Client* second = nullptr;
};

TEST_F(GameSession, TheGameStartsWhenTheAwaitedMembersAreAllThere) {
    CreateRoom(2);
    Leave(Knock());
    Client& early = Knock();
    EXPECT_FALSE(host->HandleJoiners(kStep));
    EXPECT_EQ(host->NewJoinerCount(), 1);

    Client& late = Knock();
    ASSERT_TRUE(TickUntil([&] { return early.worldsReceived == 1 && late.worldsReceived == 1; }));
    EXPECT_TRUE(host->GameRunning() && early.JoinOk());
    EXPECT_EQ(host->JoinedMask(), 6u);
    EXPECT_EQ(late.DollNumber(), 3);
    EXPECT_THAT(early.world, ElementsAre(Pair(2, 0), Pair(3, 0), Pair(100, 0), Pair(101, 0)));
    EXPECT_TRUE(early.FindNameByDoll(3) && early.FindNameByMember(4) && !early.FindNameByMember(8));
}

TEST_F(GameSession, ASinglePlayerIsLetInAtOnceAndAnUnknownRoomRefuses) {
    CreateRoom(game_host::kSinglePlayer);
    Client& player = Knock();
    EXPECT_TRUE(host->HandleJoiners(kStep));
    Client& lost = clients.emplace_back(servers.Connect(protocol), kRoom + 1, 0);
    EXPECT_TRUE(PollUntil([&] { return player.JoinOk() && !lost.SessionAlive(); }));
}

TEST_F(GameSession, AStrangerNeitherStopsNorJoinsASinglePlayersGame) {
    CreateRoom(game_host::kSinglePlayer);
    surroundings.ownPlayer = 4;
    int ends = 0;
    host->Session()->add_callback(orv::FunctionCallback<>([&](const auto& argument) {
        ends += argument.message.id() == parser_TRANSUCTION_END::kId;
        return false;
    }));
    clients.emplace_back(servers.Connect(protocol), kRoom, 0);
    ASSERT_TRUE(PollUntil([&] { return ends == 1; }));

    Client& player = Knock();
    ASSERT_TRUE(TickUntil([&] { return player.worldsReceived == 1; }));
    surroundings.perfectSync = true;
    EXPECT_TRUE(host->HandleJoiners(kStep));
    EXPECT_EQ(host->JoinedMask(), 4u);
}

TEST_F(GameSession, OneTransactionOfEachMemberSharesAStampAtMostFourStepsAhead) {
    StartWithTwo();
    second->Transaction(20);
    Deliver(*second);
    for (int mark = 10; mark <= 13; ++mark) first->Transaction(mark);
    first->Send(parser_ZYN_COMMAND::kId, ZYN_COMMAND{.key = {.id = 14}}, true);
    Deliver(*first);

    for (int tick = 0; tick < 10; ++tick) host->Tick(0.0f);
    EXPECT_EQ(host->StampClock(), 5 * kStep);
    host->Tick(0.25f);
    const double resumed = 0.25 + kStep;
    for (int tick = 0; tick < 10; ++tick) host->Tick(0.0f);
    surroundings.rulesSend = true;
    host->Tick(0.0f);
    first->Send(parser_TRANSUCTION_END::kId, {}, true);

    ASSERT_TRUE(TickUntil([&] { return first->commands.size() == 6 && second->commands.size() == 6; }));
    EXPECT_THAT(first->commands, ElementsAre(Pair(10, 2 * kStep), Pair(20, 2 * kStep), Pair(11, 3 * kStep),
                                             Pair(12, 4 * kStep), Pair(13, resumed), Pair(14, resumed + 2 * kStep)));
    EXPECT_EQ(second->commands, first->commands);
}

TEST_F(GameSession, ALateJoinerMakesEveryoneRejoinIntoTheCurrentWorld) {
    StartWithTwo();
    host->RegisterObstacleImage(Object(ID_KEY_OBSTACLE, host->AllocateObstacleId(), 1));
    host->RegisterObstacleImage(Object(ID_KEY_OBSTACLE, host->AllocateObstacleId(), 1));
    surroundings.objects.push_back(Object(ID_KEY_OBSTACLE, 100, 70));
    surroundings.objects.push_back(Object(ID_KEY_OBSTACLE, 104, 80));

    // The stamp clock is far ahead, and the request comes before this process has its own world.
    for (int tick = 0; tick < 9; ++tick) {
        surroundings.rulesSend = true;
        host->Tick(0.0f);
    }
    surroundings.perfectSync = false;
    Client& late = Knock();
    host->Tick(0.1f);
    EXPECT_TRUE(host->GameRunning());
    surroundings.perfectSync = true;

    ASSERT_TRUE(TickUntil([&] { return late.worldsReceived && first->worldsReceived + second->worldsReceived == 4; }));
    EXPECT_THAT(late.world,
                ElementsAre(Pair(-104, 0), Pair(2, 50), Pair(3, 60), Pair(4, 0), Pair(100, 70), Pair(104, 80)));
    EXPECT_EQ(first->world, late.world);
    EXPECT_EQ(first->DollNumber(), 2);
    EXPECT_EQ(host->OwnerOfDoll(3), 4u);
}

TEST_F(GameSession, MembersThatLeaveDuringARejoinRoundFreezeNobody) {
    StartWithTwo();
    second->answersRejoin = false;
    Client& joiner = Knock();
    ASSERT_TRUE(TickUntil([&] { return second->rejoinRequests == 1; }));
    Leave(joiner);
    EXPECT_FALSE(host->HandleJoiners(kStep));
    Leave(*second);

    ASSERT_TRUE(TickUntil([&] { return first->worldsReceived == 2; }));
    EXPECT_EQ(host->JoinedMask(), 2u);
    EXPECT_THAT(first->world, ElementsAre(Pair(2, 50)));
}

TEST_F(GameSession, AMemberThatNeverAnswersIsLeftBehindAndCannotHaltTheGameAgainAtOnce) {
    StartWithTwo();
    second->answersRejoin = false;
    Client& joiner = Knock();
    ASSERT_TRUE(TickUntil([&] { return first->rejoinRequests == 1; }));
    ASSERT_TRUE(PollUntil([&] { return first->CurrentJoinStep() == game_client::JoinStep::AwaitJoin; }));
    Deliver(*first);
    host->Tick(29.0f);
    EXPECT_FALSE(host->GameRunning());
    host->Tick(1.5f);
    ASSERT_TRUE(PollUntil([&] { return first->worldsReceived == 2 && joiner.worldsReceived == 1; }));
    EXPECT_THAT(joiner.world, ElementsAre(Pair(2, 50), Pair(4, 0)));

    second->RestartJoin();
    second->UpdateJoin();
    Deliver(*second);
    host->Tick(3.0f);
    host->Tick(1.0f);
    EXPECT_TRUE(host->GameRunning());
    ASSERT_TRUE(TickUntil([&] { return second->worldsReceived == 2; }));
    EXPECT_EQ(second->DollNumber(), 5);
}

TEST_F(GameSession, AJoinerMayTakeTheBitOfAMemberWhoseLeaveIsStillQueued) {
    StartWithTwo();
    Leave(*second);
    Client& heir = Knock();
    ASSERT_EQ(heir.OwnBit(), second->OwnBit());
    ASSERT_TRUE(TickUntil([&] { return heir.worldsReceived == 1; }));
    EXPECT_THAT(heir.world, ElementsAre(Pair(2, 50), Pair(4, 0)));

    heir.Transaction(1);
    ASSERT_TRUE(TickUntil([&] { return !heir.commands.empty(); }, 0.01f));
    Leave(heir);
    EXPECT_TRUE(TickUntil([&] { return host->JoinedMask() == 2; }, 0.01f));
}

TEST_F(GameSession, ForgedOversizedAndFloodingMessagesStopNobody) {
    StartWithTwo();
    second->Send(parser_REJOIN_OK::kId, RejoinRequest{}, false);
    second->Send(parser_ZYN_COMMAND::kId, ZYN_COMMAND{}, false);
    second->Send(parser_GLOBAL_CHAT::kId, ChatText::From(u"hello"), false);
    second->Send(parser_ECHO::kId, Echo{}, true);
    second->Send(parser_from_session_leaveout::kId, MemberBitBody{2}, true);
    second->Send(parser_dynamic_param::kId, ObjectParams{}, true);
    auto unknown = std::make_unique<FixedGameMessage<0xDABC, Echo, HostHandling::Queued>>();
    unknown->build({second->Session()->value(), 0xffff, kRoom, second->OwnBit(), ~0u}, Echo{});
    second->Session()->post(std::move(unknown));
    second->Transaction(100, 15);
    second->Transaction(200, 14);
    for (int i = 0; i < 600; ++i) second->Transaction(1000 + i);
    Deliver(*second);
    first->Transaction(1);
    Deliver(*first);

    // 15 messages of the long transaction, then 492 pairs, fill the queue as far as whole transactions go.
    for (int tick = 0; tick < 600; ++tick) host->Tick(0.04f);
    second->Transaction(2);
    ASSERT_TRUE(TickUntil([&] { return !first->commands.empty() && first->commands.back().first == 2; }, 0.01f));
    EXPECT_EQ(first->commands.size(), 1 + 14 + 492 + 1u);
    EXPECT_EQ(first->commands[0].first, 1);
    EXPECT_EQ(first->commands[1].first, 200);
    EXPECT_EQ(first->rejoinRequests, 0);
    EXPECT_THAT(first->chat, ElementsAre(u"hello"));
    EXPECT_EQ(host->JoinedMask(), 6u);
    EXPECT_THAT(host->idsFromMembers, ElementsAre(0xD000, 0xD012, 0xD040, 0xD050));
}

TEST_F(GameSession, HostTimeFollowsTheTicksTheSlowestMemberAndTheRoundTrip) {
    StartWithTwo();
    for (const auto pause : {0ms, 20ms, 20ms, 500ms}) {
        clock.Advance(pause);
        host->Tick(game_host::kMeasureTick);
    }
    EXPECT_NEAR(host->HostRealTime(), 0.04 + kStep, 1e-6);
    ASSERT_TRUE(PollUntil([&] { return !first->stepTimes.empty() && host->echoes.size() >= 2; }));
    EXPECT_THAT(host->echoes, ElementsAre(10000, 10540));
    EXPECT_THAT(first->stepTimes, ElementsAre(FieldsAre(testing::DoubleNear(0.04, 1e-6), 1.0f)));

    host->SlowDown();
    EXPECT_FLOAT_EQ(host->TimeFactor(), 0.94f);
    for (int i = 0; i < 20; ++i) host->SlowDown();
    const double before = host->HostRealTime();
    host->Tick(1.2f);
    EXPECT_NEAR(host->HostRealTime() - before, 0.12, 1e-6);
    EXPECT_FLOAT_EQ(host->TimeFactor(), 0.2f);

    for (int i = 0; i < 40; ++i) host->OnEcho(platform::TickMilliseconds() - 100);
    host->Tick(0.0f);
    EXPECT_NEAR(host->Stretch(), 4.71f, 0.01f);

    const double held = host->HostRealTime();
    surroundings.worldTime = held - 1.01;
    host->Tick(0.02f);
    EXPECT_EQ(host->HostRealTime(), held);
}

TEST_F(GameSession, ObstacleIdsEndAtTheLargestThatATagMayHave) {
    CreateRoom(1);
    surroundings.stage = {9990, 8};
    for (const int id : {9999, 10000, 0, 0}) EXPECT_EQ(host->AllocateObstacleId(), id);
}

TEST_F(GameSession, AClientNoticesThatItsHostHasGoneAndARefusedOneWaitsSilently) {
    StartWithTwo();
    Client& outside = clients.emplace_back(servers.Connect(protocol), kRoom + 1, 0);
    host->Close();
    ASSERT_TRUE(PollUntil([&] { return first->RejoinRequested() && second->RejoinRequested(); }));
    ASSERT_TRUE(PollUntil([&] { return !outside.SessionAlive(); }));

    servers.relay.flags.RequestStop();
    ASSERT_TRUE(PollUntil([&] { return outside.Session()->status() == orv_qsp::session_status::closed; }));
    outside.UpdateJoin();
    EXPECT_FALSE(outside.RejoinRequested());
}

/// Speaks plainly from the start, and heads its messages as a session that has opened with its server.
class PlainSession final : public orv_qsp::session {
public:
    using session::session;

    void send(std::uint16_t id, orv_qsp::in_param record) override {
        auto message = require_parser(id);
        if (message->write(value(), orv_qsp::kNoServer, record)) post(std::move(message));
    }
};

/// A client on its own, with the test as its server: the messages that only a server outside the program sends,
/// and what a client does when its server misbehaves or goes.
class GameClient : public testing::Test {
protected:
    GameClient() {
        orv::net_open(server, 1, 1, 0x10000, 0x10000);
        orv::net_listen(server, "127.0.0.1", "0");
        protocol.start(1, 0x10000, 0x10000);
        auto& session = *protocol.make_session<PlainSession>(0);
        EXPECT_TRUE(session.connect("127.0.0.1", std::to_string(orv::net_listening_port(server))));
        client.emplace(session, kRoom, 0);
        EXPECT_TRUE(PollUntil([&] { return !server.active.empty(); }));
    }

    [[nodiscard]] bool PollUntil(auto condition) {
        return WaitUntil([&] {
            orv::net_poll(server);
            protocol.update();
            return condition();
        });
    }

    void Tell(const std::vector<Bytes>& messages) {
        for (const Bytes& message : messages) server.active.front()->send_message(message);
        server.active.front()->flush();
    }

    /// Runs the client's join steps until it has sent a message of that id; the ids it sent on the way are kept.
    [[nodiscard]] bool AwaitSent(std::uint16_t id) {
        return PollUntil([&] {
            client->UpdateJoin();
            for (orv::byte_span message; !(message = server.active.front()->pop_message()).empty();) {
                sent.push_back(static_cast<std::uint16_t>(message[0] | message[1] << 8));
            }
            return std::ranges::find(sent, id) != sent.end();
        });
    }

    /// Gives the client member bit 2, with an announcement behind that shows when the client has read it all.
    void AnswerLogin(int times) {
        std::vector<Bytes> messages(times, Hex("11b0 0f00 00000000 ffff 02000000 00"));
        messages.push_back(Hex("22b0 1d00 00000000 ffff") + Bytes(17, 0) + Hex("01 78"));
        Tell(messages);
        ASSERT_TRUE(PollUntil([&] { return client->announced == "x"; }));
    }

    orv::net_context server;
    orv_qsp::client_protocol protocol;
    std::optional<Client> client;
    std::vector<std::uint16_t> sent;
};

TEST_F(GameClient, TakesTheServersNoticesAndSurvivesItsMistakes) {
    for (const Bytes& message : {Hex("11b0 0f00 00000000 ffff 02000000 21"),
                                 Hex("22b0 9c00 00000000 ffff") + Bytes(17, 0) + Hex("80") + Bytes(128, 'x'),
                                 Hex("21b0 0e00 00000000 ffff 00000000"), Hex("0081 0800 00000000")}) {
        server.active.front()->send_message(message);
    }
    server.active.front()->flush();
    ASSERT_TRUE(PollUntil([&] { return client->LogoutRequested(); }));
    client->UpdateJoin();
    EXPECT_EQ(client->OwnBit(), 0u);
    EXPECT_EQ(client->announced, std::string(128, 'x'));
    EXPECT_TRUE(client->RejoinRequested());
}

TEST_F(GameClient, AsksToJoinOnceHoweverOftenItsLoginIsAnswered) {
    ASSERT_TRUE(AwaitSent(parser_session_login_request::kId));
    AnswerLogin(2);
    ASSERT_TRUE(AwaitSent(parser_TRANSUCTION_END::kId));
    for (int frame = 0; frame < 3; ++frame) client->UpdateJoin();
    client->Send(parser_PLEASE_SLOW_DOWN::kId, SlowDownRequest{}, true);
    ASSERT_TRUE(AwaitSent(parser_PLEASE_SLOW_DOWN::kId));
    EXPECT_THAT(sent, ElementsAre(parser_session_login_request::kId, parser_join_game_request::kId,
                                  parser_TRANSUCTION_END::kId, parser_PLEASE_SLOW_DOWN::kId));
    EXPECT_EQ(client->OwnBit(), 2u);
}

// A joined client's host that dies takes the server with it, and nothing tells the client but its connection.
TEST_F(GameClient, NoticesALostConnectionAfterItHasJoined) {
    ASSERT_TRUE(AwaitSent(parser_session_login_request::kId));
    AnswerLogin(1);
    ASSERT_TRUE(AwaitSent(parser_TRANSUCTION_END::kId));
    Tell({Hex("01d0 1e00 00000000 ffff 0700 01000000 02000000 000000000000f0bf 0300")});
    ASSERT_TRUE(PollUntil([&] { return client->JoinOk(); }));
    EXPECT_EQ(client->DollNumber(), 3);

    orv::net_close(server);
    EXPECT_TRUE(WaitUntil([&] {
        protocol.update();
        client->UpdateJoin();
        return client->RejoinRequested();
    }));
}

}  // namespace
