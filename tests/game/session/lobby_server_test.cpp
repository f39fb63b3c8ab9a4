#include <gmock/gmock.h>

#include <deque>

#include "game/messages/game_messages.h"
#include "game/session/local_servers.h"
#include "netengine/raw_peer.h"
#include "platform/os/clock.h"
#include "support/hex_bytes.h"

namespace {

constexpr std::uint16_t kRoom = 7;

class LobbyServer : public testing::Test {
protected:
    /// A bare session that notes each message as its id and body.
    struct Peer {
        orv_qsp::session* session;
        std::vector<Bytes> heard;
    };

    void SetUp() override { protocol.start(40, 0x100000, 0x100000); }

    [[nodiscard]] bool RunUntil(auto condition) {
        return WaitUntil([&] {
            protocol.update();
            return condition();
        });
    }

    Peer& Connect() {
        Peer& peer = peers.emplace_back(Peer{&servers.Connect(protocol)});
        SessionCreateMessages::regist(*peer.session);
        SessionMemberMessages::regist(*peer.session);
        GameMessages::regist(*peer.session);
        peer.session->add_callback(orv::FunctionCallback<>([&peer](const orv_qsp::client_message_argument& argument) {
            const orv::byte_view bytes = argument.message.message();
            peer.heard.push_back(Bytes{bytes[1], bytes[0]} + ToBytes(bytes.subspan(argument.message.head_size())));
            return true;
        }));
        return peer;
    }

    Bytes Next(Peer& peer) {
        if (!RunUntil([&] { return !peer.heard.empty(); })) return {};
        const Bytes first = peer.heard.front();
        peer.heard.erase(peer.heard.begin());
        return first;
    }
    Bytes Ask(Peer& peer, std::uint16_t id, std::uint16_t room = kRoom) {
        peer.session->send(id, SessionRequest{.roomNumber = room});
        return Next(peer);
    }
    Peer& Member(std::uint16_t id, const char* answer) {
        Peer& peer = Connect();
        EXPECT_EQ(Ask(peer, id), Hex(answer));
        return peer;
    }

    static void SendEcho(Peer& peer, MemberBit sender, MemberBit receivers, std::uint32_t mark,
                         std::uint16_t room = kRoom) {
        auto message = std::make_unique<parser_ECHO>();
        message->build({peer.session->value(), 0xffff, room, sender, receivers}, Echo{mark});
        peer.session->post(std::move(message));
    }

    static void SendChat(Peer& peer, MemberBit sender, MemberBit receivers, int lines) {
        for (int i = 0; i < lines; ++i) {
            auto message = std::make_unique<parser_GLOBAL_CHAT>();
            message->build({peer.session->value(), 0xffff, kRoom, sender, receivers}, ChatText{});
            peer.session->post(std::move(message));
        }
    }

    platform::ManualClock clock;
    LocalServers servers;
    std::deque<Peer> peers;
    orv_qsp::client_protocol protocol;
};

TEST_F(LobbyServer, HandsOutThirtyTwoPlacesInARoomThatWasCreatedOnce) {
    Peer& other = Member(0xB010, "b012 ffff");
    Member(0xB000, "b001 01000000");
    EXPECT_EQ(Ask(other, 0xB000), Hex("b002 ffff"));
    EXPECT_EQ(Ask(other, 0xB000, kRoom + 1), Hex("b001 01000000"));
    for (int place = 1; place < 32; ++place) {
        Bytes expected = Hex("b011 00000000 00");
        expected[2 + place / 8] = 1 << place % 8;
        EXPECT_EQ(Ask(place < 4 ? Connect() : peers.back(), 0xB010), expected);
    }
    EXPECT_EQ(Ask(other, 0xB010), Hex("b012 ffff"));
}

TEST_F(LobbyServer, PassesMessagesToTheirReceiversAndDropsForgedOnes) {
    Peer& host = Member(0xB000, "b001 01000000");
    Peer& first = Member(0xB010, "b011 02000000 00");
    Peer& second = Member(0xB010, "b011 04000000 00");
    Peer& stranger = Connect();
    SendEcho(stranger, 2, ~0u, 0xbad);
    Ask(stranger, 0xB010, kRoom + 1);

    SendEcho(first, 1, ~0u, 0xbad);
    SendEcho(first, 6, ~0u, 0xbad);
    SendEcho(first, 2, ~0u, 0xbad, kRoom + 1);
    SendEcho(first, 2, kAllButHost, 1);
    SendEcho(first, 2, kHostBit, 2);
    EXPECT_EQ(Next(first), Hex("d014 01000000"));
    EXPECT_EQ(Next(second), Hex("d014 01000000"));
    EXPECT_EQ(Next(host), Hex("d014 02000000"));

    SendEcho(host, 1, 7, 3);
    for (Peer* member : {&host, &first, &second}) EXPECT_EQ(Next(*member), Hex("d014 03000000"));
}

TEST_F(LobbyServer, ThinsOutAMembersFloodAndDropsOneThatChokesTheRelay) {
    Peer& host = Member(0xB000, "b001 01000000");
    Peer& member = Member(0xB010, "b011 02000000 00");
    const auto linesPassed = [&](int lines) {
        host.heard.clear();
        SendChat(member, 2, kHostBit, lines);
        SendEcho(member, 2, kHostBit, 1);
        EXPECT_TRUE(RunUntil([&] { return !host.heard.empty() && host.heard.back() == Hex("d014 01000000"); }));
        return host.heard.size() - 1;
    };
    EXPECT_EQ(linesPassed(100), 63u);
    clock.Advance(std::chrono::seconds(1));
    EXPECT_EQ(linesPassed(100), 15u);

    SendChat(host, 1, 2, 100);
    EXPECT_TRUE(RunUntil([&] { return member.heard.size() == 100; }));

    host.heard.clear();
    SendChat(member, 2, 0, 2100);
    EXPECT_EQ(Next(host), Hex("b020 02000000"));
}

TEST_F(LobbyServer, OutsidersCanNeitherStopItNorFillItsMemoryWithHalfFrames) {
    Peer& host = Member(0xB000, "b001 01000000");
    RawPeer falseRelay(servers.lobby.flags.Read().port);
    falseRelay.Send(Hex("0008 0c00 07000000 ffff ffff  2001 0c00 00000000 0100 0180  1006 0c00 08000000 0100 0180"));
    for (int answer = 0; answer < 2; ++answer) ASSERT_TRUE(RunUntil([&] { return falseRelay.TakeFrame(); }));

    std::deque<RawPeer> stalled;
    for (int i = 0; i < 60; ++i) {
        stalled.emplace_back(servers.relay.flags.Read().port)
            .SendRaw(Hex(i < 40 ? "0100 f8ff 00000000" : "0100 0010 00000000"));
        servers.relay.flags.HurryThroughTurn();
    }
    SendChat(host, 1, kHostBit, 1);
    SendChat(Member(0xB010, "b011 02000000 00"), 2, kHostBit, 1);
    EXPECT_TRUE(RunUntil([&] { return host.heard.size() == 2; }));
}

TEST_F(LobbyServer, TellsWhoLeftAndFreesTheRoomWithItsLastMember) {
    Peer& host = Member(0xB000, "b001 01000000");
    Peer& greedy = Member(0xB010, "b011 02000000 00");
    Ask(greedy, 0xB010);
    Peer& last = Member(0xB010, "b011 08000000 00");

    greedy.session->close();
    EXPECT_EQ(Next(host), Hex("b020 02000000"));
    EXPECT_EQ(Next(host), Hex("b020 04000000"));
    host.session->close();
    EXPECT_EQ(Next(last), Hex("b020 01000000"));

    Peer& late = Member(0xB010, "b012 ffff");
    EXPECT_EQ(Ask(late, 0xB000), Hex("b002 ffff"));
    last.session->close();
    EXPECT_TRUE(WaitUntil([&] { return Ask(late, 0xB000) == Hex("b001 01000000"); }));
}

TEST_F(LobbyServer, AServerThatCannotStartEndsItsThreadAndSaysWhy) {
    testing::internal::CaptureStdout();
    LobbyServerBlock second;
    second.listen = LocalServers::AddressOf(servers.lobby);
    EXPECT_TRUE(StartLobbyServer(second));
    EXPECT_FALSE(second.WaitUntilStarted());

    RelayServerBlock orphan;
    orphan.listen = {"127.0.0.1", "0"};
    orphan.lobby = {"127.0.0.1", "1"};
    EXPECT_TRUE(StartRelayServer(orphan));
    EXPECT_FALSE(orphan.WaitUntilStarted());
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::EndsWith("\n//// runtime exception ///////////////////////////////\n"
                                  "リレーサーバーはコンテンツサーバーに接続失敗！\n"
                                  "//////////////////////////////////////////////////////\n\n"));
    EXPECT_FALSE(StartLobbyServer(servers.lobby));
}

TEST_F(LobbyServer, StoppingTheLobbyEndsTheRelayAndItsClients) {
    Peer& peer = Connect();
    servers.lobby.Stop();
    EXPECT_TRUE(RunUntil([&] { return peer.session->status() == orv_qsp::session_status::closed; }));
    EXPECT_TRUE(WaitUntil([&] { return servers.relay.flags.Read().ended; }));
}

}  // namespace
