// The session and the main window's rules, against the stand-in server.

#include "game/messages/session_messages.h"
#include "lobby/desk_rig.h"
#include "lobby/util/local_time.h"
#include "platform/os/clock.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Desk = DeskRig;

/// A game's connection, as far as the lobby server is concerned.
class Game {
public:
    Game(const std::string& port, std::uint16_t request, std::uint32_t loginId) {
        protocol_.start(1, 1 << 16, 1 << 16);
        orv_qsp::session& session = *protocol_.create_session();
        EXPECT_TRUE(session.connect("127.0.0.1", port));
        EXPECT_TRUE(UpdateUntil([&] { return session.status() == orv_qsp::session_status::ready; }));
        SessionCreateMessages::regist(session);
        SessionMemberMessages::regist(session);
        orv_qsp::message_set<::parser_session_logout_request>::regist(session);
        session.add_callback(orv::FunctionCallback<>([this](const auto& argument) {
            received[argument.message.id()] = ToBytes(argument.message.body());
            return true;
        }));
        session.send(request, SessionRequest{loginId, 1});
        EXPECT_TRUE(Receives(request + 1));
    }

    bool Receives(std::uint16_t id) {
        return UpdateUntil([&] { return received.contains(id); });
    }

    std::map<std::uint16_t, Bytes> received;

private:
    bool UpdateUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] { return protocol_.update(), condition(); });
    }

    orv_qsp::client_protocol protocol_;
};

TEST_F(Desk, ARefusedNameReopensTheLoginOnTheSameConnection) {
    LoggedIn("taken");
    Client& client = NewClient("taken");
    server.Call([](auto& lobby) { lobby.RefuseLogin(-11); });
    for (const int attempt : {1, 2}) {
        client.desk->Login();
        ASSERT_TRUE(PollUntil([&] { return client.loginRequests == attempt; }));
    }
    client.account.name = "ゲスト";
    client.desk->Login();
    ASSERT_TRUE(PollUntil([&] { return !client.panel().population.empty(); }));

    EXPECT_THAT(client.boxes,
                ElementsAre("ハンドル名に使えない文字や単語が含まれています。",
                            "同じハンドル名の人がすでにログインしています。ハンドル名を変えてください。"));
    EXPECT_EQ(client.panel().handleName, "ゲスト");
    EXPECT_EQ(client.panel().population, "接続人数 :      2人  部屋数 :      0室");
    EXPECT_THAT(client.global,
                ElementsAre(std::string(40, '='), "テスト用ロビーサーバへようこそ。", std::string(40, '=')));
    const auto logins = Requests(0xA003);
    ASSERT_THAT(logins, SizeIs(4));
    EXPECT_EQ(orv::peek<std::uint32_t>(logins[1], 4), orv::peek<std::uint32_t>(logins[3], 4));
}

TEST_F(Desk, OtherLoginRefusalsEndTheProgramAfterTheirText) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {-10, "", "バージョンが正しくないようです。最新版を取得してください。"},
        {-9, "", "ロビーサーバは現在メンテナンスのため停止しています。"},
        {-9, "until$noon", "notice: until$noon"},
        {-8, "", "申し訳ありませんが、現在サーバが混み合っております。しばらくしてから再度お試しください。"},
        {0, "", "ログインに失敗しました。"},
    };
    for (const auto& refusal : cases) {
        server.Call([&](auto& lobby) { lobby.RefuseLogin(std::get<0>(refusal), std::get<1>(refusal)); });
        Client& client = NewClient("a");
        client.desk->Login();
        ASSERT_TRUE(PollUntil([&] { return client.ended; }));
        EXPECT_THAT(client.boxes, ElementsAre(std::get<2>(refusal)));
    }
}

TEST_F(Desk, EachResultCodeGivesItsRowOfTheErrorTable) {
    const std::map<std::uint16_t, std::vector<std::pair<std::int32_t, int>>> rows{
        {0xA007, {{-1, 3}, {-2, 2}, {-3, 1}, {-11, 25}, {-12, 26}, {-4, 27}}},
        {0xA009, {{-1, 4}, {-2, 5}, {-3, 1}, {-4, 6}, {-5, 9}, {-6, 10}, {-7, 18}, {1, 27}}},
        {0xA00B, {{-1, 7}, {-2, 5}, {-3, 1}, {-4, 27}}},
        {0xA00D, {{-1, 17}, {-2, 5}, {-3, 1}, {-4, 14}, {-5, 15}, {-6, 16}, {-7, 27}}},
        {0xA00F, {{-1, 8}, {-2, 5}, {-3, 1}, {-4, 27}}},
    };
    Client& client = LoggedIn("a");
    std::vector<std::string> expected;
    for (const auto& [id, results] : rows) {
        for (const auto& [code, row] : results) {
            Bytes payload(12);
            orv::poke(payload, 0, code);
            PushBytes(id, payload);
            expected.push_back(ErrorMessage(ErrorCode{row}));
        }
    }
    Push<parser_res_kick_member>({0});
    Settle();
    EXPECT_EQ(client.boxes, expected);
    for (const int outside : {-1, 28}) EXPECT_STREQ(ErrorMessage(ErrorCode{outside}), "不明なエラーです。");
}

TEST_F(Desk, NoServerOrALostOneEndsTheProgram) {
    Client& connected = LoggedIn("a");
    server.HangUp();
    ASSERT_TRUE(PollUntil([&] { return connected.ended; }));
    EXPECT_THAT(connected.boxes, ElementsAre("ロビーサーバとの接続が切断されました。"));

    Client& late = NewClient("b");
    late.desk->Login();
    EXPECT_TRUE(late.ended);
    EXPECT_THAT(late.boxes, ElementsAre("サーバからの応答がありません。ロビークライアントを終了します。"));
}

TEST_F(Desk, TheStatusIsAskedForOnceMoreThanThreeWholeSecondsHavePassed) {
    using std::chrono::milliseconds;
    platform::ManualClock clock;
    // From just after a second begins.
    for (const std::int64_t second = SecondsSince1970(); SecondsSince1970() == second;) clock.Advance(milliseconds(1));
    LoggedIn("時計");
    const auto statusRequestsAfter = [&](milliseconds wait) {
        clock.Advance(wait);
        Settle();
        return server.Call([](const test::StandInLobby& lobby) { return lobby.StatusRequests(); });
    };
    EXPECT_EQ(statusRequestsAfter(milliseconds(3900)), 0);
    EXPECT_EQ(statusRequestsAfter(milliseconds(100)), 1);
    EXPECT_EQ(statusRequestsAfter(milliseconds(3900)), 1);
    EXPECT_EQ(statusRequestsAfter(milliseconds(100)), 2);
}

TEST_F(Desk, ExitWaitsForTheServerWhichMayAlsoAskForIt) {
    Client& leaving = LoggedIn("a");
    Client& staying = LoggedIn("b");
    leaving.desk->Exit();
    staying.agrees = false;
    staying.desk->Exit();
    EXPECT_FALSE(leaving.ended);
    ASSERT_TRUE(PollUntil([&] { return leaving.ended; }));
    Settle();
    EXPECT_FALSE(staying.ended);

    PushBytes(0xB021, Hex("00000000"));
    ASSERT_TRUE(PollUntil([&] { return staying.ended; }));
    server.HangUp();
    ASSERT_TRUE(PollUntil([&] { return !leaving.session().IsConnected(); }));
    EXPECT_THAT(leaving.boxes, ElementsAre("ログアウトして終了します。よろしいですか？"));
    EXPECT_EQ(staying.boxes.back(), "サーバからの要求によりログアウトしました。");
}

TEST_F(Desk, ALockedRoomIsJoinedChattedInAndDeleted) {
    Client& owner = LoggedIn("太郎");
    Client& member = LoggedIn("花子");
    Client& outsider = LoggedIn("c");
    owner.newRoom.password = "key";
    member.roomPassword = "wrong";
    FormRoom(owner, member);
    EXPECT_TRUE(member.roomPrompt->askPassword);
    EXPECT_THAT(member.boxes, ElementsAre("パスワードが違います。"));

    member.roomPassword = "key";
    member.desk->JoinOrShowRoom();
    Settle();
    EXPECT_THAT(owner.panel().members, ElementsAre(ListLine{"> 太郎"}, ListLine{"  花子"}));
    EXPECT_EQ(owner.panel().state, "ゲームを開始できます。");
    EXPECT_EQ(owner.panel().createButton.caption, "部屋を削除");
    EXPECT_EQ(member.panel().state, "ゲームの準備ができていません。");
    EXPECT_FALSE(member.panel().createButton.enabled || member.panel().gameButton.visible);

    member.desk->SendChat("部屋へ");
    member.desk->SelectChannel(Channel::Global);
    member.desk->SendChat("全体へ");
    EXPECT_THAT(member.global, IsEmpty());
    Settle();
    outsider.desk->SendChat("/who");
    outsider.desk->SendChat("/disconnect 1");
    Push<parser_req_chat>({.channel = 0x3000, .member_name = Unpadded{"admin"}, .chat_message = Unpadded{"nameless"}});
    Settle();
    EXPECT_THAT(outsider.roomChat, IsEmpty());
    EXPECT_THAT(outsider.global,
                testing::UnorderedElementsAre("花子 : 全体へ", "=== クライアント切断要求：-1 ===", "nameless",
                                              "<太郎> : 部屋(1)", "<花子> : 部屋(1)", "<c> : 部屋未参加"));

    // The room goes while the member is being asked about leaving it.
    member.underPrompt = [&] {
        owner.desk->CreateOrDeleteRoom();
        Settle();
    };
    member.desk->LeaveRoom();
    Settle();
    EXPECT_THAT(Requests(0xA00A), IsEmpty());
    EXPECT_THAT(owner.roomChat, ElementsAre("花子さんが部屋に参加しました。", "花子 : 部屋へ"));
    EXPECT_EQ(member.roomChat.back(), "=== 参加していた部屋が削除されました。 ===");
    for (const Client& client : clients) {
        const Panel& panel = client.panel();
        EXPECT_EQ(client.desk->FindRoom(1), nullptr);
        EXPECT_EQ(panel.state, "部屋に参加していません。");
        EXPECT_TRUE(panel.createButton.enabled && panel.members.empty() && panel.channel == Channel::Global);
        EXPECT_FALSE(panel.inRoom || panel.leaveButton.enabled || panel.joinButton.enabled || panel.gameButton.visible);
    }
}

TEST_F(Desk, AnAnswerAboutARoomThatHasGoneMeanwhileLeavesTheStateOfNoRoom) {
    Client& owner = LoggedIn("太郎");
    Client& member = LoggedIn("花子");
    FormRoom(owner, member);
    ASSERT_EQ(member.panel().state, "ゲームの準備ができていません。");

    // The member asks about its room after the server has deleted it, and before it has heard so.
    owner.desk->CreateOrDeleteRoom();
    ASSERT_TRUE(WaitUntil([&] {
        owner.session().Poll();
        return server.Call([](const test::StandInLobby& lobby) { return lobby.Rooms().empty(); });
    }));
    member.session().SendSessionStateRequest();
    Settle();
    EXPECT_EQ(member.session().RoomNumber(), kNoRoom);
    EXPECT_EQ(member.panel().state, "部屋に参加していません。");
}

TEST_F(Desk, TheMembersGameFollowsTheOwnersAndTheRoomIsReadyAgainAfterwards) {
    Client& owner = LoggedIn("太郎");
    Client& member = LoggedIn("花子");
    Client& outsider = LoggedIn("c");
    FormRoom(owner, member);
    owner.agrees = false;
    owner.desk->StartGame();
    Settle();
    EXPECT_THAT(Requests(0xA01E), IsEmpty());

    owner.agrees = true;
    owner.desk->StartGame();
    EXPECT_EQ(owner.boxes.back(), "現在の参加人数は2人です。ゲームクライアントを起動します。よろしいですか？");
    ASSERT_TRUE(PollUntil([&] { return !FakeGameArguments(owner.folder.Path()).empty(); }));
    EXPECT_EQ(FakeGameArguments(owner.folder.Path()), "cs|lid|1|rn|1|rsa|127.0.0.1|rsp|" + server.Port() + "|lgcnt|2|");
    Settle();
    EXPECT_EQ(member.panel().state, "ホストが起動を開始しました。");
    EXPECT_EQ(member.panel().members[0].text, "> 太郎(起動中)");
    EXPECT_THAT(Requests(0xA01E), SizeIs(1));

    outsider.Select(1);
    EXPECT_EQ(outsider.panel().joinButton.caption, "部屋情報");
    outsider.desk->JoinOrShowRoom();
    EXPECT_FALSE(outsider.roomPrompt->okEnabled);

    std::optional<Game> host(std::in_place, server.Port(), 0xB000, 1);
    ASSERT_TRUE(PollUntil([&] { return !FakeGameArguments(member.folder.Path()).empty(); }));
    EXPECT_EQ(FakeGameArguments(member.folder.Path()), "cl|lid|2|rn|1|rsa|127.0.0.1|rsp|" + server.Port() + "|");
    Game guest(server.Port(), 0xB010, 2);
    EXPECT_EQ(guest.received[0xB011], Hex("02000000 04 89d4 8e71"));
    Settle();
    EXPECT_EQ(owner.panel().members[1], (ListLine{"  花子(プレイ中)", 0xFF0000}));
    EXPECT_THAT(Requests(0xA01E), SizeIs(2));

    member.desk->LeaveRoom();
    EXPECT_THAT(member.roomPrompt->prompt, testing::EndsWith("ゲームが終了します■\nこの部屋から退出しますか？"));
    Settle();
    EXPECT_TRUE(guest.Receives(0xB021));

    host.reset();
    ASSERT_TRUE(PollUntil([&] { return owner.panel().gameButton.enabled; }));
    EXPECT_EQ(owner.panel().state, "ゲームを開始できます。");
    EXPECT_THAT(owner.roomChat, Contains("太郎さんがゲームを終了しました。"));
}

TEST_F(Desk, AMemberWhoseGameStillRunsStartsTheNextByHandAndAnOutsiderStartsNone) {
    Client& owner = LoggedIn("a");
    Client& member = LoggedIn("b");
    Client& outsider = LoggedIn("c");
    FormRoom(owner, member);
    auto running = platform::InstanceLock::Acquire("zynplay");
    Push<parser_notify_start_game>({1, GameStart::HostStarted});
    Settle();
    EXPECT_THAT(member.boxes, ElementsAre(testing::StartsWith("ゲームが起動しているため、")));
    EXPECT_THAT(owner.boxes, IsEmpty());
    EXPECT_THAT(outsider.boxes, IsEmpty());
    EXPECT_EQ(member.panel().state, "ゲームに参加できます。");
    EXPECT_TRUE(member.panel().gameButton.enabled && member.panel().gameButton.visible);

    running.reset();
    member.desk->StartGame();
    ASSERT_TRUE(PollUntil([&] { return !FakeGameArguments(member.folder.Path()).empty(); }));
    EXPECT_EQ(FakeGameArguments(member.folder.Path()), "cl|lid|2|rn|1|rsa|127.0.0.1|rsp|" + server.Port() + "|");
}

TEST_F(Desk, ChoicesReachTheSettingsAndTheLogSwitchIsObeyed) {
    Client& client = NewClient("a");
    for (const Colour colour : {Rgb(230, 255, 255), Rgb(231, 231, 231)}) {
        client.colour = colour;
        client.desk->ChooseTextColour();
    }
    EXPECT_THAT(client.boxes, ElementsAre("その色は読みにくくなるのでお勧めできません。"));

    client.desk->OnChatLine(2, 0, "名", "in no list", 0);
    client.options = {.chatLog = false, .chatDisplay = ChatDisplay::Switched};
    client.desk->EditOptions();
    client.desk->OnChatLine(0, 0, "名", "not logged", 0);
    client.app.ExitInstance();

    EXPECT_THAT(client.roomChat, IsEmpty());
    EXPECT_THAT(platform::Cp932ToUtf8(*platform::ReadTextFile(client.folder / "chatlog_room.txt")),
                testing::MatchesRegex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}: 名 : in no list\n"));
    EXPECT_FALSE(std::filesystem::exists(client.folder / "chatlog_all.txt"));
    EXPECT_THAT(*platform::ReadTextFile(client.folder / "roomdesk.ini"),
                testing::EndsWith("\nchat_text_color = 0x00ffffe6\nchat_log = off\nchat_display_type = change\n"));
}

TEST_F(Desk, OnlyOneInstanceRunsAndOnlyWithTheStartArgument) {
    Client& first = NewClient("a");
    Client& second = NewClient("b");
    EXPECT_TRUE(first.app.InitInstance({" start ", ""}));
    EXPECT_FALSE(second.app.InitInstance({"start"}));
    EXPECT_THAT(second.boxes, IsEmpty());
    first.app.ExitInstance();

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"Start"}, {"start", "now"}}) {
        EXPECT_FALSE(second.app.InitInstance(arguments));
        second.app.ExitInstance();
    }
    EXPECT_EQ(second.boxes, std::vector<std::string>(3, "アップデータを起動してください。"));
}

TEST_F(Desk, WhereNoInstanceLockCanBeMadeItSaysSoAndDoesNotRun) {
    Client& client = NewClient("a");
    locks.Write("not-a-folder", "");
    setenv("XDG_RUNTIME_DIR", (locks / "not-a-folder").c_str(), 1);
    EXPECT_FALSE(client.app.InitInstance({"start"}));
    EXPECT_THAT(client.boxes, ElementsAre("初期化に失敗しました。アプリケーションが起動できません。"));
}

}  // namespace
}  // namespace lobby
