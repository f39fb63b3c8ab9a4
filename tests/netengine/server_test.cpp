#include <gmock/gmock.h>

#include <deque>
#include <random>

#include "netengine/client/client_protocol.h"
#include "netengine/host/host_messages.h"
#include "netengine/host/host_protocol_lobby.h"
#include "netengine/host/host_protocol_relay.h"
#include "netengine/message/parser_abstract.h"
#include "netengine/raw_peer.h"
#include "netengine/wide_arithmetic.h"
#include "platform/os/clock.h"
#include "support/wait.h"

namespace orv_qsp {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr std::size_t kPoolBytes = 0x200000;
const endpoint kAnyPort{"127.0.0.1", "0"};

/// Keeps a record of what it hears; as the lobby's object it also sends every application message back.
class Recorder final : public host_object {
public:
    bool OnMessage(const parser& message) override {
        if (message.id() == message_id::kKeepAlive || host().kind() == server_kind::relay) return false;
        senders.push_back(message.value());
        host().post_to_contents(message.value(), parser_abstract::copy_of(message));
        return true;
    }
    bool OnNotice(std::uint16_t, const parser& notice) override {
        if (notice.id() == 0x0110) closedClients.push_back(notice.read<contents_value_body>().value);
        if (notice.id() == 0x0100) closedSessions.push_back(notice.read<session_number_body>().number);
        return false;
    }
    void OnStarted() override { started = true; }

    bool started = false;
    std::vector<std::uint32_t> senders, closedClients, closedSessions;
};

struct Text {
    std::string text;
    static void fields(auto& self, auto& io) { io.counted16(self.text); }
};
using TextMessage = contents_message<0xA001, Text>;

/// A lobby, a relay and clients on real sockets, all updated by the test's thread.
class Servers : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lobby.start({1, 4, kPoolBytes, kPoolBytes, kAnyPort}, lobbyObject));
        lobby.update();
        ASSERT_TRUE(relay.start({64, kPoolBytes, kPoolBytes, kAnyPort, At(lobby)}, relayObject));
        clients.start(70, kPoolBytes, kPoolBytes);
        ASSERT_TRUE(RunUntil([&] { return relayObject.started; }));
    }
    static endpoint At(const host_protocol& server) { return {"127.0.0.1", std::to_string(server.listening_port())}; }

    [[nodiscard]] bool RunUntil(auto condition) {
        return WaitUntil([&] {
            clients.update();
            relay.update();
            if (lobbyRuns) lobby.update();
            return condition();
        });
    }

    secure_session& Connect() {
        secure_session& session = *clients.create_session();
        EXPECT_TRUE(session.connect("localhost", At(relay).port));
        message_set<TextMessage>::regist(session);
        session.add_callback(orv::FunctionCallback<>([this](const client_message_argument& argument) {
            if (argument.message.id() == TextMessage::kId) texts.push_back(argument.message.read<Text>().text);
            return false;
        }));
        EXPECT_TRUE(RunUntil([&] { return session.status() != session_status::opening; }));
        return session;
    }
    [[nodiscard]] bool IsServed(secure_session& session) {
        texts.clear();
        session.send(TextMessage::kId, Text{"echo"});
        return RunUntil([&] { return !texts.empty(); }) && texts == std::vector<std::string>{"echo"};
    }

    RawPeer::Frame Receive(RawPeer& peer) {
        std::optional<RawPeer::Frame> frame;
        EXPECT_TRUE(RunUntil([&] { return (frame = peer.TakeFrame()).has_value(); }));
        return frame.value_or(RawPeer::Frame{});
    }
    /// Opens by hand, up to the request for entry.
    void AskForEntry(RawPeer& peer) {
        peer.Send(Hex("0093 0800 ffffffff"));
        const auto offer = Receive(peer);
        ASSERT_THAT(offer, testing::FieldsAre(50, false, testing::SizeIs(42)));
        const std::span fields(offer.messages);
        EXPECT_EQ(ToBytes(fields.first(10)), Hex("0193 2a00 ffffffff 0200"));
        const Wide p = WideFrom(fields.subspan(10, 16)), x = 0x123456789abcdef;
        Bytes secret = BigEndian(PowMod(WideFrom(fields.subspan(26)), x, p));
        while (secret.front() == 0) secret.erase(secret.begin());

        peer.Send(Hex("1093 1800 ffffffff") + BigEndian(PowMod(2, x, p)));
        peer.SetKey(secret);
        EXPECT_THAT(Receive(peer), testing::FieldsAre(16, true, Hex("1193 0800 ffffffff")));
        peer.Send(Hex("2093 0800 ffffffff"));
    }
    RawPeer& OpenRaw() {
        RawPeer& peer = rawPeers.emplace_back(relay.listening_port());
        AskForEntry(peer);
        Receive(peer);
        return peer;
    }

    platform::ManualClock clock;
    Recorder lobbyObject, relayObject;
    host_protocol_lobby lobby;
    host_protocol_relay relay;
    bool lobbyRuns = true;
    client_protocol clients;
    std::deque<RawPeer> rawPeers;
    std::vector<std::string> texts;
};

TEST_F(Servers, AHandWrittenClientIsAdmittedAndReachesTheLobby) {
    RawPeer peer(relay.listening_port());
    AskForEntry(peer);
    EXPECT_THAT(Receive(peer), testing::FieldsAre(24, true, Hex("2193 0e00 ffffffff 00000000 0080")));

    peer.Send(Hex("00d0 0d00 00000000 ffff 112233"));
    EXPECT_EQ(Receive(peer).messages, Hex("00d0 0d00 00000000 0080 112233"));
    peer.SendRaw(RawPeer::PlainFrame(Hex("01d0 0a00 00000000 ffff")));
    EXPECT_EQ(Receive(peer).messages, Hex("01d0 0a00 00000000 0080"));
}

TEST_F(Servers, ServesSixtyFourClientsAndTellsTheLobbyWhoLeft) {
    std::vector<secure_session*> sessions;
    for (std::uint32_t i = 0; i < 64; ++i) {
        sessions.push_back(&Connect());
        ASSERT_EQ(sessions.back()->status(), session_status::ready);
        EXPECT_EQ(sessions.back()->value(), i);
    }
    EXPECT_EQ(Connect().failure(), refusal::kConnectionLost);
    EXPECT_EQ(sessions.back()->server_number(), 0x8000);
    EXPECT_TRUE(IsServed(*sessions.back()));

    sessions[5]->send(TextMessage::kId, Text{"last words"});
    sessions[5]->disconnect();
    ASSERT_TRUE(RunUntil([&] { return !lobbyObject.closedClients.empty(); }));
    EXPECT_THAT(lobbyObject.closedClients, ElementsAre(5));
    EXPECT_THAT(lobbyObject.senders, ElementsAre(63, 5));
    EXPECT_EQ(Connect().value(), 64u);
}

TEST_F(Servers, AClientCannotSpeakForOrDirectlyToAnother) {
    secure_session& victim = Connect();
    RawPeer& forger = OpenRaw();
    forger.Send(Hex("01a0 0d00 00000000 ffff 0100 78") +        // under the victim's value
                Hex("01a0 0d00 00000000 0080 0100 78") +        // the same, addressed to the relay
                Hex("1001 1000 01000000 0080 0080 00000000") +  // a notice that the victim has left
                Hex("01a0 0900 01000000 ff") +                  // less than a head
                Hex("01a0 0d00 01000000 0080 0100 79"));        // its own, addressed to the relay
    EXPECT_EQ(Receive(forger).messages, Hex("01a0 0d00 01000000 0080 0100 79"));

    // Whatever reached the victim came before its own echo.
    victim.send(TextMessage::kId, Text{"echo"});
    ASSERT_TRUE(RunUntil([&] { return !texts.empty(); }));
    EXPECT_THAT(texts, ElementsAre("echo"));
    EXPECT_THAT(lobbyObject.senders, ElementsAre(0));  // the relay sent the forger's own back without the lobby
}

TEST_F(Servers, ARelayCannotSpeakForAnothersClients) {
    secure_session& victim = Connect();
    RawPeer forger(lobby.listening_port());
    forger.Send(Hex("0008 0c00 07000000 ffff ffff"));
    EXPECT_EQ(Receive(forger).messages, Hex("0108 1000 07000000 0180 0100 0100 0180"));
    forger.Send(
        Hex("1001 1000 00000000 0100 0180 00000000  01a0 0c00 00000000 0100 0000  1006 0c00 08000000 0100 0180"));
    EXPECT_EQ(Receive(forger).messages, Hex("1106 1000 08000000 0180 0100 01000000"));
    EXPECT_THAT(lobbyObject.senders, testing::IsEmpty());
    EXPECT_TRUE(IsServed(victim));
}

TEST_F(Servers, KeepAlivesHoldAnIdleClientWhileASilentOneIsDropped) {
    secure_session& idle = Connect();
    RawPeer& silent = OpenRaw();
    for (int second = 1; second <= 130; ++second) {
        clock.Advance(1s);
        ASSERT_TRUE(IsServed(idle)) << second;
        EXPECT_EQ(relayObject.closedClients.size(), second <= 30 ? 0u : 1u) << second;
    }
    EXPECT_EQ(Receive(silent).messages, Hex("0081 0800 01000000"));
    EXPECT_TRUE(RunUntil([&] { return silent.Ended(); }));
    EXPECT_THAT(lobbyObject.closedClients, ElementsAre(1));
}

TEST_F(Servers, AStalledOrDishonestExchangeIsRefusedAndClosed) {
    const std::pair<Bytes, Bytes> cases[] = {{Hex("1093 1800 ffffffff") + BigEndian(1), Hex("1293 0a00 ffffffff 0300")},
                                             {Hex("2093 0800 ffffffff"), {}},
                                             {Hex("0093 0800 ffffffff"), {}},
                                             {{}, Hex("2293 0a00 ffffffff 0300")}};
    for (const auto& [next, answer] : cases) {
        RawPeer peer(relay.listening_port());
        peer.Send(Hex("0093 0800 ffffffff"));
        Receive(peer);
        next.empty() ? clock.Advance(31s) : peer.Send(next);
        EXPECT_TRUE(RunUntil([&] { return peer.Ended(); }));
        EXPECT_EQ(peer.TakeFrame().value_or(RawPeer::Frame{}).messages, answer);
    }
}

TEST_F(Servers, APeerThatNeverSpeaksLosesItsRecord) {
    RawPeer mute(relay.listening_port()), stammering(lobby.listening_port());
    stammering.SendRaw(Hex("0100 0010 00000000"));
    secure_session& bystander = Connect();
    for (const bool ended : {false, true}) {
        clock.Advance(16s);
        ASSERT_TRUE(IsServed(bystander));
        EXPECT_TRUE(RunUntil([&] { return mute.Ended() == ended && stammering.Ended() == ended; }));
    }
}

TEST_F(Servers, OnlyTheLobbyCanAdmitAndHearsOfAClientThatLeftMeanwhile) {
    lobbyRuns = false;
    std::optional<RawPeer> impatient(relay.listening_port());
    AskForEntry(*impatient);
    RawPeer outsider(relay.listening_port());
    outsider.Send(Hex("1106 1000 01000000 0080 0100 2a000000"));
    ASSERT_TRUE(RunUntil([&] { return outsider.Ended(); }));
    EXPECT_FALSE(impatient->TakeFrame());

    impatient.reset();
    lobbyRuns = true;
    ASSERT_TRUE(RunUntil([&] { return !lobbyObject.closedClients.empty(); }));
    EXPECT_THAT(lobbyObject.closedClients, ElementsAre(0));
}

TEST_F(Servers, GarbageFromOneClientLeavesTheOthersServed) {
    secure_session& bystander = Connect();
    std::mt19937 random(1);
    const auto noise = [&](std::size_t length) {
        Bytes bytes(length);
        for (auto& byte : bytes) byte = random();
        return bytes;
    };
    const std::uint16_t ids[] = {0x0100, 0x0110, 0x0120, 0x0611, 0x0801, 0x8000, 0x8200, 0x9300, 0x9310, 0xd040};
    for (std::uint8_t value = 1; value <= 20; ++value) {
        RawPeer& peer = OpenRaw();
        for (int i = 0; i < 50; ++i) {
            const std::uint16_t id = ids[random() % std::size(ids)];
            const std::uint8_t length = 4 + random() % 40;
            Bytes message = Bytes{std::uint8_t(id), std::uint8_t(id >> 8), length, 0, value, 0, 0, 0} + noise(40);
            message.resize(i % 5 == 0 ? 4 + random() % 44 : length);
            peer.Send(message);
        }
        peer.Send(Bytes{0x40, 0xd0, 0xf0, 0xff, value, 0, 0, 0} + noise(0xffe8));
        peer.SendRaw(Bytes{1, std::uint8_t(value % 3)} + noise(random() % 3000));
        RawPeer(relay.listening_port()).SendRaw(noise(100));
        RawPeer(lobby.listening_port()).Send(noise(100));
        ASSERT_TRUE(IsServed(bystander));
    }
}

TEST_F(Servers, AClientThatStopsReadingDoesNotSilenceTheOthers) {
    secure_session& bystander = Connect();
    OpenRaw();
    message_set<TextMessage>::regist(relay);
    for (int i = 0; i < 20000; ++i) relay.send_to_contents(1, TextMessage::kId, Text{std::string(1000, 'x')});
    for (int turn = 0; turn < 2000; ++turn) relay.update();
    EXPECT_TRUE(IsServed(bystander));
    EXPECT_THAT(lobbyObject.closedClients, testing::IsEmpty());

    for (int i = 0; i < 400; ++i) relay.send_to_contents(1, TextMessage::kId, Text{std::string(50000, 'x')});
    ASSERT_TRUE(RunUntil([&] { return !lobbyObject.closedClients.empty(); }));
    EXPECT_THAT(lobbyObject.closedClients, ElementsAre(1));
}

TEST_F(Servers, ShutdownOutlastsNoStalledPeerAndFreesTheRelaysClientsInTheLobby) {
    OpenRaw();
    relay.shutdown();
    relay.serve();
    ASSERT_TRUE(RunUntil([&] { return !lobbyObject.closedSessions.empty(); }));
    lobby.update();
    EXPECT_THAT(lobbyObject.closedSessions, ElementsAre(0x8000));
    EXPECT_THAT(lobbyObject.closedClients, ElementsAre(0));
}

TEST_F(Servers, LosingTheLobbyShutsTheRelayDown) {
    secure_session& session = Connect();
    lobby.shutdown();
    EXPECT_TRUE(RunUntil([&] { return relay.current_state() == host_protocol::state::stopped; }));
    EXPECT_TRUE(RunUntil([&] { return session.status() == session_status::closed; }));
}

TEST_F(Servers, StartFailuresAndUnknownIdsAreThrown) {
    const auto throws = [](const char* text) {
        return testing::ThrowsMessage<std::runtime_error>(testing::StrEq(text));
    };
    host_protocol_relay other;
    const auto serve = [&] { other.serve(); };
    other.start({1, 4096, 4096, At(relay), At(lobby)}, relayObject);
    EXPECT_THAT(serve, throws("リレーサーバーはリスンポートのオープンに失敗！"));
    other.start({1, 4096, 4096, kAnyPort, {"127.0.0.1", "1"}}, relayObject);
    EXPECT_THAT(serve, throws("リレーサーバーはコンテンツサーバーに接続失敗！"));

    host_protocol_lobby second;
    second.start({1, 1, 4096, 4096, At(lobby)}, lobbyObject);
    EXPECT_THROW(second.serve(), std::runtime_error);
    EXPECT_THAT([&] { lobby.broadcast(0, 0x0777); }, throws("ホストプロトコルが作れない。(0x0777)"));
}

}  // namespace
}  // namespace orv_qsp
