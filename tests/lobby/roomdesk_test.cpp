// The real program on a real display. With ZYN_TEST_PICTURES naming a folder, every window is saved there.

#include <gmock/gmock.h>

#include "lobby/fake_game.h"
#include "platform/text/encoding.h"
#include "support/lobby/roomdesk_player.h"
#include "support/lobby/stand_in_lobby_server.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace test {
namespace {

using lobby::Unpadded;
using P = RoomdeskPlayer;

/// A `roomdesk` in a folder of its own.
struct Desktop {
    Desktop(const StandInLobbyServer& server, const std::string& name) : process(Start(server, name)) {}

    ChildProcess Start(const StandInLobbyServer& server, const std::string& name) const {
        InstallRoomdesk(folder.Path(), server.Port(), name);
        InstallFakeGame(folder.Path());
        return ChildProcess({folder / "roomdesk", "start"}, {folder.Path(), PlayerEnvironment(folder.Path())});
    }

    std::string Read(const char* file) const {
        return platform::Cp932ToUtf8(platform::ReadTextFile(folder / file).value_or(""));
    }

    bool Logs(const char* file, const std::string& line) const {
        return WaitUntil([&] { return Read(file).find(": " + line + "\n") != std::string::npos; });
    }

    bool LogIn() const { return player.LogIn() && Logs("chatlog_all.txt", "テスト用ロビーサーバへようこそ。"); }

    TempDir folder;
    ChildProcess process;
    RoomdeskPlayer player{process.Id()};
};

TEST(Roomdesk, TwoPlayersMeetInALockedRoomChatAndStartTheGame) {
    StandInLobbyServer server;
    Desktop owner(server, "太郎");
    owner.player.Screenshot(P::kLogin, "login");
    ASSERT_TRUE(owner.LogIn());
    ASSERT_TRUE(owner.player.Open(P::kCreateButton, P::kCreate));
    owner.player.Screenshot(P::kCreate, "create");
    ASSERT_TRUE(owner.player.CreateRoom("arena", "key"));

    Desktop member(server, "花子");
    ASSERT_TRUE(member.LogIn());
    ASSERT_TRUE(member.player.JoinFirstRoom("wrong"));
    member.player.Screenshot(P::kBox, "refusal");
    ASSERT_TRUE(member.player.Answer(P::kBox, "key Return"));
    ASSERT_TRUE(member.player.JoinFirstRoom("key"));
    ASSERT_TRUE(member.Logs("chatlog_room.txt", "花子さんが部屋に参加しました。"));

    ASSERT_TRUE(member.player.Send(P::kMain, "key Escape") && member.player.Say("inside"));
    EXPECT_TRUE(owner.Logs("chatlog_room.txt", "花子 : inside"));
    ASSERT_TRUE(owner.player.Click(P::kGlobalTab) && owner.player.Say("outside"));
    EXPECT_TRUE(member.Logs("chatlog_all.txt", "太郎 : outside"));
    owner.player.Screenshot(P::kMain, "owner");

    ASSERT_TRUE(owner.player.StartGame());
    ASSERT_TRUE(WaitUntil([&] { return !FakeGameArguments(owner.folder.Path()).empty(); }));
    EXPECT_EQ(FakeGameArguments(owner.folder.Path()), "cs|lid|1|rn|1|rsa|127.0.0.1|rsp|" + server.Port() + "|lgcnt|2|");
    ASSERT_TRUE(member.Logs("chatlog_room.txt", "=== 太郎さんがゲームを起動しています。 ==="));
    member.player.Screenshot(P::kMain, "member");

    // The room goes while the member looks at it.
    ASSERT_TRUE(member.player.Open(P::kLeaveButton, P::kRoom));
    member.player.Screenshot(P::kRoom, "leave");
    ASSERT_TRUE(owner.player.Exit());
    EXPECT_EQ(owner.process.Wait(), 0);
    EXPECT_TRUE(member.Logs("chatlog_room.txt", "=== 参加していた部屋が削除されました。 ==="));
    ASSERT_TRUE(member.player.Answer(P::kRoom, "key Return") && member.player.Exit());
    EXPECT_EQ(member.process.Wait(), 0);
}

TEST(Roomdesk, KeepsPollingUnderAMessageBoxAndSavesItsSettingsWhenTheServerGoes) {
    StandInLobbyServer server;
    Desktop desktop(server, "太郎");
    const RoomdeskPlayer& player = desktop.player;
    ASSERT_TRUE(desktop.LogIn());

    ASSERT_TRUE(player.Open(P::kSettingsButton, "環境設定"));
    player.Screenshot("環境設定", "settings");
    ASSERT_TRUE(player.Answer("環境設定", "key Tab Down Return"));
    ASSERT_TRUE(player.Open(P::kColourButton, "文字の色"));
    player.Screenshot("文字の色", "colour");
    ASSERT_TRUE(player.Answer("文字の色", "key alt+r ctrl+a 2 0 0 Return"));
    ASSERT_TRUE(player.Open(P::kAboutButton, "バージョン情報"));
    player.Screenshot("バージョン情報", "about");
    ASSERT_TRUE(player.Answer("バージョン情報", "key Return"));

    // The box is opened by a poll, which therefore does not return while it stands.
    server.Call([](StandInLobby& lobby) { lobby.Broadcast<lobby::parser_res_kick_member>({-1}); });
    ASSERT_FALSE(player.Await(P::kBox).empty());
    const std::string line =
        "この行はとても長いので、切り替えタイプの広い一覧でも一行には収まらず、次の行へ折り返して表示されます。おしまい"
        "。";
    server.Call([&](StandInLobby& lobby) {
        lobby.Broadcast<lobby::parser_req_chat>(
            {.colour = 0xC00000, .member_name = Unpadded{"名無しの権兵衛"}, .chat_message = Unpadded{line}});
    });
    EXPECT_TRUE(desktop.Logs("chatlog_all.txt", "名無しの権兵衛 : " + line));
    ASSERT_TRUE(player.Answer(P::kBox, "key Return"));
    player.Screenshot(P::kMain, "switched");

    // The end comes from under another modal window.
    ASSERT_TRUE(player.Open(P::kCreateButton, P::kCreate));
    server.HangUp();
    player.Screenshot(P::kBox, "lost");
    ASSERT_TRUE(player.Answer(P::kBox, "key Return"));
    EXPECT_EQ(desktop.process.Wait(), 0);
    EXPECT_THAT(desktop.Read("roomdesk.ini"),
                testing::EndsWith("chat_display_type = change\nchat_text_color = 0x000000c8\n"));
    EXPECT_THAT(desktop.Read("roomdesk.bak"), testing::EndsWith("account_name = 太郎\n"));
}

TEST(Roomdesk, ARefusedNameIsAskedForAgainAndANoticeIsReadBeforeTheEnd) {
    constexpr char kNotice[] = "サーバからのお知らせ";
    StandInLobbyServer server;
    server.Call([](StandInLobby& lobby) {
        lobby.RefuseLogin(-2);
        lobby.RefuseLogin(-9, "ただいまメンテナンス中です。$正午に再開します。");
    });
    Desktop desktop(server, "太郎");
    ASSERT_TRUE(desktop.player.LogIn() && desktop.player.Answer(P::kBox, "key Return") && desktop.player.LogIn());
    ASSERT_FALSE(desktop.player.Await(kNotice).empty());
    server.HangUp();
    desktop.player.Screenshot(kNotice, "notice");
    ASSERT_TRUE(desktop.player.Answer(kNotice, "key Return"));
    EXPECT_EQ(desktop.process.Wait(), 0);
}

TEST(Roomdesk, WhereNoInstanceLockCanBeMadeItSaysSoInABoxAndEnds) {
    const TempDir folder;
    InstallRoomdesk(folder.Path(), "1", "太郎");
    // A file where the folder should be: the toolkit would make a missing folder.
    folder.Write("not-a-folder", "");
    ChildProcess process({folder / "roomdesk", "start"},
                         {folder.Path(), {{"XDG_RUNTIME_DIR", (folder / "not-a-folder").string()}}});
    const RoomdeskPlayer player(process.Id());
    ASSERT_FALSE(player.Await(P::kBox).empty());
    player.Screenshot(P::kBox, "no-lock");
    ASSERT_TRUE(player.Answer(P::kBox, "key Return"));
    EXPECT_EQ(process.Wait(), 1);
}

}  // namespace
}  // namespace test
