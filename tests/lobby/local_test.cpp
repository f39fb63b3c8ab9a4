// What the lobby client does without a server or a window.

#include <gmock/gmock.h>

#include "content/formats/gsd/wav_writer.h"
#include "lobby/app/chat_entry.h"
#include "lobby/app/chat_history.h"
#include "lobby/app/game_launch.h"
#include "lobby/app/join_sound.h"
#include "lobby/app/room_table.h"
#include "lobby/app/text_checks.h"
#include "lobby/fake_game.h"
#include "lobby/util/text_buffer.h"
#include "lobby/util/trace_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace lobby {
namespace {

TEST(Settings, AChangeLeavesAReplacedLineANewLastLineAndABackupAndDropsThePassword) {
    const TempDir folder;
    const std::string before =
        "; note = 1\r\n  server_port  =  5000  \r\nchat_text_color = 0x000000ff\r\nno entry\r\naccount_pass = "
        "secret\r\n"
        "gameclient =\r\nchat_log = yes\r\nsound_notify = off\r\naccount_name = \x95\x5c=\r\nchat_text_color = 0x1";
    folder.Write("roomdesk.ini", before);
    Settings settings;
    settings.Load(folder.Path());
    const SettingsValues& values = settings.Values();
    EXPECT_EQ(values.serverPort, "5000");
    EXPECT_EQ(values.gameClient, "");
    EXPECT_EQ(values.accountName, "表=");
    EXPECT_EQ(values.chatTextColour, 0xFFu);
    EXPECT_EQ(values.options, (Options{.chatLog = true, .soundNotify = false}));

    settings.Save();
    EXPECT_FALSE(std::filesystem::exists(folder / "roomdesk.bak"));

    // Setting the name it already has still rewrites the file, and the password in clear text goes.
    settings.SetAccountName("表=");
    settings.Save();
    const std::string rewritten =
        "server_port = 5000\nchat_text_color = 0x000000ff\ngameclient = \nchat_log = yes\nsound_notify = off\n"
        ";account_name = \x95\x5c=\nchat_text_color = 0x1\naccount_name = \x95\x5c=\n";
    EXPECT_EQ(platform::ReadTextFile(folder / "roomdesk.bak"), before);
    EXPECT_EQ(platform::ReadTextFile(folder / "roomdesk.ini"), rewritten);

    settings.SetChatTextColour(0xABCDEF);
    settings.Save();
    EXPECT_EQ(platform::ReadTextFile(folder / "roomdesk.bak"), rewritten);
    EXPECT_EQ(platform::ReadTextFile(folder / "roomdesk.ini"),
              "server_port = 5000\n;chat_text_color = 0x000000ff\ngameclient = \nchat_log = yes\nsound_notify = off\n"
              ";account_name = \x95\x5c=\n;chat_text_color = 0x1\naccount_name = \x95\x5c=\n"
              "chat_text_color = 0x00abcdef\n");
}

TEST(GameLaunch, WordsArriveAsTheyAreWhereverTheProgramLies) {
    TempDir working;
    const TempDir beside;
    working.Enter();
    const SettingsValues settings{.gameClient = "my game.exe", .serverAddress = "a b;c", .serverPort = ""};
    const GameCommand command = OwnerCommand(settings, 4, 5, 3);
    EXPECT_FALSE(LaunchProcess(command, beside.Path()));

    for (const auto& folder : {working.Path(), beside.Path()}) {
        InstallFakeGame(folder, "my game");
        ASSERT_TRUE(LaunchProcess(command, beside.Path()));
        ASSERT_TRUE(WaitUntil([&] { return !FakeGameArguments(folder).empty(); }));
        EXPECT_EQ(FakeGameArguments(folder), "cs|lid|4|rn|5|rsa|a b;c|rsp||lgcnt|3|");
    }
    EXPECT_FALSE(LaunchProcess({command.program, {std::string(272, 'x')}}, beside.Path()));
}

TEST(JoinSound, IsTheWaveInTheMediaFolder) {
    TempDir installation;
    installation.Write("QX/roomdesk.ini", "");
    installation.Enter("QX");
    audio::Mixer mixer;
    EXPECT_EQ(LoadJoinSound(mixer), nullptr);

    installation.Write("data/media/notify_join_room.wav",
                       content::WriteWav(std::vector<std::int16_t>(100, 8000), 48000));
    const auto sound = LoadJoinSound(mixer);
    ASSERT_NE(sound, nullptr);
    sound->Play(1);
    EXPECT_GT(mixer.Render(10).back(), 4000);
}

TEST(TextChecks, NamesTitlesAndNotices) {
    for (const char* name : {"", "あいうえおかきく", "表"})
        EXPECT_TRUE(CheckHandleName(name, TextUse::HandleName)) << name;
    for (const char* name : {"あ　い", "a b", "a,", "'", "\""})
        EXPECT_FALSE(CheckHandleName(name, TextUse::HandleName)) << name;
    EXPECT_TRUE(CheckHandleName("　a ", TextUse::RoomTitle));
    for (const std::string& title : {std::string(), std::string("　　"), std::string(32, ' ') + "a"}) {
        EXPECT_FALSE(CheckHandleName(title, TextUse::RoomTitle)) << title;
    }
    EXPECT_EQ(NoticeLines("一$\n$$二"), "一\r\n\r\n二");
}

TEST(MemberLine, CutsTheMarkBehindALabelOfMoreThanFourteenBytes) {
    const Room room{.owner = {.loginId = 1}};
    EXPECT_EQ(MemberLine(room, {1, MemberPhase::Launching, "あいうえおか"}),
              (ListLine{"> あいうえおか(起動中)", 0x0064E6}));
    EXPECT_EQ(MemberLine(room, {2, MemberPhase::Playing, "あいうえおかx"}).text, "  あいうえおかx(プレ...");
}

TEST(RoomTable, TextsSortAndAreCutByCodePageBytes) {
    // Unicode has these two the other way round.
    EXPECT_TRUE(CompareRooms({.title = "亜"}, {.title = "一"}, RoomColumn::Title) < 0);
    EXPECT_TRUE(CompareRooms({.title = "z"}, {.title = "あ"}, RoomColumn::Title) < 0);
    EXPECT_TRUE(CompareRooms({.number = 9}, {.number = 10}, RoomColumn::Number) < 0);
    EXPECT_TRUE(CompareRooms({.status = kRoomRunning}, {.status = kRoomLocked}, RoomColumn::Lock) < 0);
    EXPECT_EQ(RoomTooltip({.title = std::string(64, 't'), .owner = {.name = "あい"}}),
              std::string(64, 't') + " / 開設者 : あ");
}

TEST(ChatHistory, KeepsAHundredLinesAndStopsAtBothEnds) {
    ChatHistory history;
    EXPECT_FALSE(history.Older() || history.Newer());
    for (int line = 0; line <= 100; ++line) history.Add(std::to_string(line));
    EXPECT_EQ(history.Newer(), "1");
    EXPECT_FALSE(history.Older());
    history.Add("last");
    history.Add("");
    EXPECT_EQ(history.Older(), "last");
    EXPECT_FALSE(history.Newer());
    EXPECT_EQ(history.Older(), "100");
}

TEST(TextBuffer, GrowsInStepsAndClipsItsEdits) {
    EXPECT_STREQ(TextBuffer().text(), "");
    EXPECT_EQ(TextBuffer(std::string(63, 'a')).capacity(), 64u);
    EXPECT_EQ(TextBuffer(std::string(64, 'a')).capacity(), 128u);

    TextBuffer text("abcdef");
    text.replace(1, 2, text, 3, 99);
    EXPECT_STREQ(text.text(), "adefdef");
    text.replace(8, 1, text, 0, 1);
    text.replace(0, 1, text, 8, 1);
    text.replace(0, 1, TextBuffer(), 0, 0);
    text.erase(5, 99);
    EXPECT_STREQ(text.text(), "adefd");
}

TEST(TraceLog, WritesOnlyWhereItIsToldTo) {
    TraceLog log{.prefix = "lobby"};
    testing::internal::CaptureStdout();
    log.log(3, "silent\n");
    log.streams[6] = stdout;
    log.log(14, "%d\n", 7);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("[0-9/]{8} [0-9:]{8} lobby: 7\n"));
}

}  // namespace
}  // namespace lobby
