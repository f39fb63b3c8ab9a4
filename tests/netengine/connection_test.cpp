#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

#include "netengine/client/client_protocol.h"
#include "netengine/message/engine_messages.h"
#include "netengine/raw_peer.h"
#include "platform/os/clock.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace orv {
namespace {

using orv_qsp::session_status;

/// A message of that total length whose body counts up from `seed`.
Bytes Message(std::size_t length, std::uint8_t seed = 0) {
    Bytes bytes{0x00, 0xa0, std::uint8_t(length), std::uint8_t(length >> 8)};
    while (bytes.size() < length) bytes.push_back(seed++);
    return bytes;
}

TEST(BlockPool, NeverOverlapsBlocksAndMergesThemAllBack) {
    alignas(16) std::uint8_t memory[8 + 1024];
    block_pool pool = pool_create(std::span(memory).subspan(8)).value();
    EXPECT_EQ(pool.units(), 63u);

    std::mt19937 random(1);
    std::vector<byte_span> blocks;
    const auto release = [&](std::size_t i) {
        ASSERT_THAT(ToBytes(blocks[i]), testing::Each(blocks[i].size()));
        pool_free(pool, blocks[i].data());
        blocks.erase(blocks.begin() + i);
    };
    for (int step = 0; step < 5000; ++step) {
        const std::size_t size = 1 + random() % 150;
        if (std::uint8_t* block = pool_alloc(pool, size)) {
            std::ranges::fill(blocks.emplace_back(block, size), size);
        } else {
            release(random() % blocks.size());
        }
    }
    while (!blocks.empty()) release(random() % blocks.size());
    EXPECT_EQ(pool_alloc(pool, 62 * 16 + 1), nullptr);
    EXPECT_NE(pool_alloc(pool, 62 * 16), nullptr);
    EXPECT_EQ(pool_alloc(pool, 1), nullptr);
}

TEST(Resolve, ReadsPortsInCNotationAndNamesWhatFailed) {
    socket_address address;
    EXPECT_EQ(resolve(address, "localhost", "0x2710"), result::ok);
    EXPECT_THAT(address, testing::FieldsAre(0x7f000001, 10000));
    EXPECT_EQ(resolve(address, "", "010"), result::ok);
    EXPECT_THAT(address, testing::FieldsAre(0, 8));
    EXPECT_EQ(resolve(address, "::1", "80"), result::host_not_found);
    for (const char* port : {"80x", "65536", ""}) EXPECT_EQ(resolve(address, "", port), result::service_not_found);
}

/// Where the hosts file and the name server's settings are empty, as on a bare root: only what the engine knows by
/// itself can be found. Runs in a mount namespace of its own, made by `RunWithoutNames`.
void ExpectOnlyLoopbackNamesFound() {
    for (const char* name : {"localhost", "LocalHost", "game.localhost", "a.b.LOCALHOST"}) {
        socket_address address;
        EXPECT_EQ(resolve(address, name, "49000"), result::ok) << name;
        EXPECT_THAT(address, testing::FieldsAre(0x7f000001, 49000)) << name;
    }
    for (const char* name : {"notlocalhost", ".localhost", "localhost.example"}) {
        socket_address address;
        EXPECT_EQ(resolve(address, name, "49000"), result::host_not_found) << name;
    }
}

constexpr const char* kWithoutNamesVariable = "ZYN_TEST_WITHOUT_NAMES";

/// Runs the current test again in a process whose /etc/hosts and /etc/resolv.conf are empty files, and gives its exit
/// status. Nothing when no mount namespace can be made here.
std::optional<int> RunWithoutNames() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const TempDir scratch;
    const std::filesystem::path empty = scratch.Write("empty", "");
    const std::string bind = "mount --bind '" + empty.string() + "' ";
    const std::string bindEmpty = bind + "/etc/hosts && { [ ! -e /etc/resolv.conf ] || " + bind + "/etc/resolv.conf; }";
    const auto inNamespace = [&](const std::string& then) {
        return "unshare --mount --propagation private sh -c \"" + bindEmpty + then + "\"";
    };
    if (std::system((inNamespace("") + " 2>/dev/null").c_str()) != 0) return std::nullopt;

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    const std::string again =
        std::string(kWithoutNamesVariable) + "=1 " + inNamespace(" && exec '" + self + "' --gtest_filter=" + filter);
    const int status = std::system(again.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Resolve, FindsLocalhostAndTheNamesUnderItWithoutAHostsFileOrANameServer) {
    if (std::getenv(kWithoutNamesVariable) != nullptr) return ExpectOnlyLoopbackNamesFound();
    const auto status = RunWithoutNames();
    ASSERT_TRUE(status) << "no mount namespace could be made";
    EXPECT_EQ(status, 0);
}

class Connection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(net_open(server, 1, 2, 0x30000, 0x30000), result::ok);
        ASSERT_EQ(net_listen(server, "127.0.0.1", "0"), result::ok);
        client.start(2, 0x30000, 0x30000);
    }
    std::uint16_t Port() const { return net_listening_port(server); }

    [[nodiscard]] bool PollUntil(auto condition) {
        return WaitUntil([&] {
            net_poll(server);
            client.update();
            return condition();
        });
    }
    // A helper that cannot give what the test needs throws, which ends the test with the reason.

    connection& Accept() {
        const std::size_t before = server.active.size();
        if (!PollUntil([&] { return server.active.size() > before; }))
            throw std::runtime_error("no connection came in");
        return *server.active.back();
    }
    Bytes Next(connection& from) {
        Bytes message;
        EXPECT_TRUE(PollUntil([&] { return !(message = ToBytes(from.pop_message())).empty(); }));
        return message;
    }
    template <class Session = orv_qsp::session>
    Session& ConnectSession() {
        Session& session = *client.make_session<Session>(7);
        if (!session.connect("localhost", std::to_string(Port()))) throw std::runtime_error("cannot connect");
        return session;
    }
    static void SendNow(connection& link, const Bytes& message) {
        EXPECT_EQ(link.send_message(message), result::ok);
        link.flush();
    }

    net_context server;
    orv_qsp::client_protocol client;
};

TEST_F(Connection, ListeningAndConnectingReportTheirFailures) {
    net_context other;
    net_open(other, 1, 0, 1024, 1024);
    connection* made = nullptr;
    const std::string port = std::to_string(Port());
    EXPECT_EQ(net_listen(server, "127.0.0.1", "0"), result::no_room);
    EXPECT_EQ(net_listen(other, "127.0.0.1", port), result::socket_failed);
    EXPECT_EQ(net_listen(other, "127.0.0.1", "no-such-service"), result::service_not_found);
    EXPECT_EQ(net_connect(other, "127.0.0.1", port, made), result::no_room);
    EXPECT_EQ(net_connect(other, "127.0.0.1", "1", made), result::socket_failed);
}

TEST_F(Connection, FramesKeepTheModeTheyWereOpenedIn) {
    RawPeer peer(Port());
    connection& link = Accept();
    const Bytes key = Hex("000102030405060708090a0b0c0d0e0f");
    link.set_cipher_key(key, key);
    peer.SetKey(key);
    link.send_message(Hex("00a0 0400"));
    link.send_message(Hex("01a0 0800 11223344"));
    link.set_mode(cipher_mode::both);
    SendNow(link, Message(5));
    SendNow(link, Message(9));
    EXPECT_EQ(link.pending_messages().output, 4u);

    ASSERT_TRUE(PollUntil([&] { return peer.Arrived().size() == 20 + 16 + 24; }));
    EXPECT_EQ(ToBytes(std::span(peer.Arrived()).first(24)),
              Hex("01 00 1400 33442211 00a0 0400 01a0 0800 11223344  01 02 0d00"));
    peer.TakeFrame();
    EXPECT_EQ(peer.TakeFrame()->messages, Message(5));
    EXPECT_EQ(peer.TakeFrame()->messages, Message(9));
}

TEST_F(Connection, MessagesOfEverySizeArriveInOrder) {
    connection& sender = *ConnectSession().connection();
    connection& receiver = Accept();
    for (connection* side : {&sender, &receiver}) {
        side->set_cipher_key(Bytes(16, 3), Bytes(8, 4));
        side->set_mode(cipher_mode::both);
    }
    const std::size_t sizes[] = {4, 0x3f8, 0x3f9, 0x400, 13, 0x7ff9, 0xffe8, 8};
    for (const std::size_t size : sizes) EXPECT_EQ(sender.send_message(Message(size, size)), result::ok);
    EXPECT_EQ(sender.send_message(Message(0xffe9)), result::message_too_long);
    EXPECT_EQ(sender.send_message(Message(0xffe8)), result::no_room);
    for (const std::size_t size : sizes) EXPECT_EQ(Next(receiver), Message(size, size));
    EXPECT_EQ(sender.output_backlog(), 0u);
}

TEST_F(Connection, TakesFramesByteByByteAndSkipsWhatIsEmptyOrDamaged) {
    RawPeer peer(Port());
    connection& link = Accept();
    const Bytes stream = Hex("01 00 0800 00000000") + RawPeer::PlainFrame(Message(6) + Hex("00a0 0300") + Message(7)) +
                         RawPeer::PlainFrame(Hex("00a0 0900 0102")) + RawPeer::PlainFrame(Message(8));
    for (const std::uint8_t byte : stream) {
        peer.SendRaw({byte});
        net_poll(server);
    }
    EXPECT_EQ(ToBytes(link.pop_message(true)), Message(6));
    EXPECT_EQ(ToBytes(link.pop_message(true)), Message(8));
}

TEST_F(Connection, ABadFrameEndsTheConnection) {
    for (const char* frame : {"02 00 0c00 0400a000 00a00400", "01 00 0c00 0400a001 00a00400", "01 00 0700 00000000",
                              "01 00 f9ff 00000000", "01 02 0c00 0400a000 00a00400 00000000"}) {
        RawPeer peer(Port());
        connection& link = Accept();
        peer.SendRaw(Hex(frame));
        EXPECT_TRUE(PollUntil([&] { return link.state() == connection_state::closed; })) << frame;
        EXPECT_TRUE(link.pop_message().empty());
        link.close();
        net_poll(server);
    }
}

TEST_F(Connection, ARecordKeepsLastMessagesUntilItsOwnerClosesIt) {
    std::optional<RawPeer> first(Port());
    connection& link = Accept();
    const connection_ref ref = link;
    RawPeer second(Port());
    Accept();
    first->Send(Message(8));
    first.reset();
    ASSERT_TRUE(PollUntil([&] { return link.state() == connection_state::closed; }));

    RawPeer surplus(Port());
    EXPECT_TRUE(PollUntil([&] { return surplus.Ended(); }));
    EXPECT_EQ(Next(link), Message(8));
    link.close();
    net_poll(server);
    RawPeer third(Port());
    EXPECT_EQ(&Accept(), &link);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Connection, APeerThatNeverAnswersOurCloseLosesItsRecord) {
    platform::ManualClock clock;
    RawPeer peer(Port());
    Accept().close();
    ASSERT_TRUE(PollUntil([&] { return peer.Ended(); }));
    EXPECT_EQ(server.active.size(), 1u);
    clock.Advance(std::chrono::seconds(12));
    net_poll(server);
    EXPECT_TRUE(server.active.empty());
}

struct Blob {
    Bytes bytes;
    static void fields(auto& self, auto& io) { io.counted16(self.bytes); }
};
using BlobMessage = orv_qsp::client_message<0x9800, Blob>;

TEST_F(Connection, ASessionSendsInOrderThroughAFullPoolAndUpToItsDisconnect) {
    auto& session = ConnectSession();
    connection& link = Accept();
    orv_qsp::message_set<BlobMessage>::regist(session);
    session.send(BlobMessage::kId, Blob{Bytes(0xffe0)});
    for (std::uint8_t i = 0; i < 20; ++i) session.send(BlobMessage::kId, Blob{Bytes(40000, i)});
    for (std::uint8_t i = 0; i < 20; ++i) EXPECT_EQ(Next(link), Hex("0098 4a9c 07000000 409c") + Bytes(40000, i));

    session.send_close();
    session.disconnect();
    EXPECT_EQ(session.status(), session_status::closing);
    EXPECT_EQ(Next(link), Hex("0080 0800 07000000"));
    EXPECT_TRUE(PollUntil([&] { return session.status() == session_status::unconnected; }));
}

TEST_F(Connection, AFlushSendsWhatWasPostedSinceTheUpdateAndReadsNothing) {
    auto& session = ConnectSession();
    connection& link = Accept();
    session.set_state(session_status::ready);  // It has no opening to wait for.
    orv_qsp::message_set<BlobMessage>::regist(session);
    int received = 0;
    session.add_callback(FunctionCallback<>([&](const auto&) { return ++received > 0; }));
    SendNow(link, Hex("0098 0a00 07000000 0000"));
    ASSERT_TRUE(WaitUntil([&] {
        net_poll(server);
        return !link.has_output();
    }));

    // The client never updates: unflushed, the message would wait for its next two updates.
    session.send(BlobMessage::kId, Blob{Hex("0102")});
    client.flush();
    Bytes message;
    EXPECT_TRUE(WaitUntil([&] {
        net_poll(server);
        return !(message = ToBytes(link.pop_message())).empty();
    }));
    EXPECT_EQ(message, Hex("0098 0c00 07000000 0200 0102"));
    EXPECT_EQ(received, 0);
}

TEST_F(Connection, ASessionTakesMessagesOnlyWhileItsIntakeAllowsAndKeepsTheRestInOrder) {
    auto& session = ConnectSession();
    connection& link = Accept();
    orv_qsp::message_set<BlobMessage>::regist(session);
    std::vector<std::uint32_t> values;
    std::size_t room = 2;
    session.set_intake([&] { return values.size() < room; });
    session.add_callback(FunctionCallback<>([&](const auto& argument) {
        values.push_back(argument.message.value());
        return true;
    }));
    // One frame, so that one read brings them all.
    for (std::uint8_t value = 1; value <= 5; ++value) link.send_message(Hex("0098 0a00") + Bytes{value, 0, 0, 0, 0, 0});
    link.flush();
    ASSERT_TRUE(PollUntil([&] { return session.pending().input == 3; }));
    session.send(BlobMessage::kId, Blob{Hex("0102")});
    EXPECT_EQ(Next(link), Hex("0098 0c00 07000000 0200 0102"));  // Its output goes on meanwhile.
    EXPECT_THAT(values, testing::ElementsAre(1, 2));
    EXPECT_EQ(session.pending().input, 3u);

    room = 5;
    EXPECT_TRUE(PollUntil([&] { return values.size() == 5; }));
    EXPECT_THAT(values, testing::ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(Connection, ASessionThrowsForUnknownIdsUnlessItHasAHandlerAndDropsMisfits) {
    auto& session = ConnectSession();
    connection& link = Accept();
    const auto throwsUnknownId =
        testing::ThrowsMessage<std::runtime_error>(testing::StrEq("プロトコルが作れない。(0xa123)"));
    EXPECT_THAT([&] { session.send(0xa123); }, throwsUnknownId);
    SendNow(link, Hex("23a1 0800 00000000"));
    EXPECT_THAT([&] { (void)PollUntil([] { return false; }); }, throwsUnknownId);

    int errors = 0;
    std::vector<std::uint32_t> values;
    session.set_error_handler([&](const auto&) { ++errors; });
    session.add_callback(FunctionCallback<>([&](const auto& argument) {
        values.push_back(argument.message.value());
        return true;
    }));
    for (const char* message : {"23a1 0800 00000000", "0080 0700 010000", "0080 0a00 02000000 0000",
                                "0080 0800 03000000", "0081 0800 00000000"}) {
        SendNow(link, Hex(message));
    }
    EXPECT_TRUE(PollUntil([&] { return session.status() == session_status::closed; }));
    EXPECT_EQ(errors, 1);
    EXPECT_THAT(values, testing::ElementsAre(3));
}

TEST_F(Connection, ACallbackMayCloseItsOwnSession) {
    auto& session = ConnectSession<orv_qsp::secure_session>();
    connection& link = Accept();
    int calls = 0;
    session.add_callback(FunctionCallback<>([&](const auto&) {
        session.close();
        return ++calls < 0;
    }));
    link.send_message(Hex("0080 0800 00000000"));
    SendNow(link, Hex("0080 0800 00000000"));
    EXPECT_TRUE(PollUntil([&] { return link.state() == connection_state::closed; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(Connection, AnOpeningFailsWithTheReasonForIt) {
    const std::pair<Bytes, int> cases[] = {{Hex("2193 0e00 00000000 01000000 0080  0293 0a00 00000000 2a00"), 42},
                                           {Hex("0193 2a00 00000000 0200") + Bytes(32, 0), 3},
                                           {{}, 8}};
    for (const auto& [answer, failure] : cases) {
        auto& session = ConnectSession<orv_qsp::secure_session>();
        connection& link = Accept();
        EXPECT_EQ(Next(link), Hex("0093 0800 07000000"));
        EXPECT_EQ(session.status(), session_status::opening);
        if (!answer.empty()) link.send_message(answer);
        answer.empty() ? link.drop() : link.flush();
        EXPECT_TRUE(PollUntil([&] { return session.status() == session_status::closed; }));
        EXPECT_EQ(session.failure(), failure);
        session.close();
        link.close();
        ASSERT_TRUE(PollUntil([&] { return server.active.empty(); }));
    }
}

}  // namespace
}  // namespace orv
