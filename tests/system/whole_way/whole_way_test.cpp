// The three real programs, from an empty folder to a finished match. ZYN_TEST_PICTURES=folder keeps the screens.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "core/util/format.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "support/desktop/desktop.h"
#include "support/desktop/screenshot.h"
#include "support/desktop/xdotool.h"
#include "support/gfx/pictures.h"
#include "support/lobby/roomdesk_player.h"
#include "support/lobby/stand_in_lobby_server.h"
#include "support/room/figure_spotting.h"
#include "support/updater/patchdesk_player.h"
#include "support/updater/update_site.h"
#include "support/wait.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 300s;
constexpr const char* kGameTitle = "^ZYN DEMO$";

Bytes Cp932(const std::string& text) {
    const std::string converted = platform::Utf8ToCp932(text);
    return {converted.begin(), converted.end()};
}

/// The built programs and data, with first settings that lead to that lobby server.
std::vector<ContentFile> GameContent(const StandInLobbyServer& lobby) {
    std::vector<ContentFile> files = CollectContent(ZYN_INSTALL_DIR);
    std::erase_if(files, [](const ContentFile& file) {
        return !file.name.starts_with("data/") && !(file.name.starts_with("QX/") && file.name.ends_with(".exe"));
    });
    files.push_back({"QX/config.ini", platform::ReadFile(ZYN_DEFAULT_SETTINGS).value(), FileEntry::kAnySize});
    files.push_back({"QX/roomdesk.ini", Cp932("server_addr = 127.0.0.1\nserver_port = " + lobby.Port() + "\n"),
                     FileEntry::kAnySize});
    return files;
}

/// Somebody at a machine of their own, who has been given `patchdesk` and its configuration and has started it.
class Newcomer {
public:
    Newcomer(std::string name, const UpdateSite& site) : name_(std::move(name)), patchdesk_(StartPatchdesk(site)) {}

    /// Waits out the update and chooses network play, which leaves the lobby client running.
    void InstallAndLogIn() {
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(root_ / "data"); }, kPatience));
        Look("updating", kPatchdeskTitle);
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(root_ / "zync.info"); }, kPatience));
        ASSERT_TRUE(ChooseNetworkPlay(desktop_.Display()));
        EXPECT_EQ(patchdesk_.Wait(), 2);

        lobbyProcess_ = ProcessShowing(RoomdeskPlayer::kLogin);
        ASSERT_TRUE(Lobby().Send(RoomdeskPlayer::kLogin, "type " + name_) && Lobby().LogIn());
        ASSERT_TRUE(Hears("chatlog_all.txt", "テスト用ロビーサーバへようこそ。"));
    }

    RoomdeskPlayer Lobby() const { return RoomdeskPlayer(lobbyProcess_, desktop_.Display()); }

    bool Hears(const char* log, const std::string& line) const {
        const auto text = [&] {
            return platform::Cp932ToUtf8(platform::ReadTextFile(root_ / "QX" / log).value_or(""));
        };
        return WaitUntil([&] { return text().find(line) != std::string::npos; }, kPatience);
    }

    /// True once the own figure stands in the middle of the game's window.
    bool ReachesPlay() {
        gameProcess_ = ProcessShowing(kGameTitle);
        const auto figureShows = [&] {
            std::this_thread::sleep_for(100ms);
            return CountNewTeal(kMiddle, Picture(kGameTitle)) > kFigure;
        };
        const bool playing = WaitUntil(figureShows, kPatience);
        Look("playing", kGameTitle);
        return playing;
    }

    void LeaveGameByItsMenu() const {
        ChooseInGameMenu(AwaitWindow(kGameTitle, desktop_.Display()), "x", desktop_.Display());
    }

    std::optional<int> GameStatus() const { return AwaitOrphan(gameProcess_); }
    std::optional<int> LobbyStatus() const { return AwaitOrphan(lobbyProcess_); }

private:
    gfx::Image Picture(const char* title) const {
        const std::string window = AwaitWindow(title, desktop_.Display());
        return window.empty() ? gfx::Image{} : Screenshot(window, desktop_.Display());
    }

    void Look(const std::string& at, const char* title) const { KeepPicture(Picture(title), name_ + "_" + at); }

    ChildProcess StartPatchdesk(const UpdateSite& site) const {
        fs::copy_file(ZYN_INSTALL_DIR "/patchdesk", root_ / "patchdesk");
        root_.Write("patchdesk.conf", site.updates.Configuration());
        return ChildProcess({root_ / "patchdesk"}, {root_.Path(), desktop_.Environment()});
    }

    pid_t ProcessShowing(const char* title) const {
        return LeadingInt(
            Xdotool("getwindowpid " + AwaitWindow(title, desktop_.Display()), desktop_.Display()).value_or(""));
    }

    static std::optional<int> AwaitOrphan(pid_t process) {
        int status = 0;
        const bool ended =
            process > 0 && WaitUntil([&] { return waitpid(process, &status, WNOHANG) == process; }, kPatience);
        return ended && WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
    }

    std::string name_;
    TempDir root_;
    Desktop desktop_;  // Whatever still runs ends with its display.
    ChildProcess patchdesk_;
    pid_t lobbyProcess_ = 0;
    pid_t gameProcess_ = 0;
};

TEST(WholeWay, TwoNewcomersInstallMeetInTheLobbyAndPlayAMatchToItsEnd) {
    // Each program leaves the next one to itself; this way they become ours to wait for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    StandInLobbyServer lobby;
    UpdateSite site;
    site.Publish("zync", 1, GameContent(lobby));
    site.files.Serve({{"/information/000000.txt", Cp932("0\n闘技場がオープンしました。\n")}});
    site.updates.Change([](UpdateServer::Script& script) { script.noticeNumber = 0; });

    Newcomer owner("taro", site), guest("hana", site);
    ASSERT_NO_FATAL_FAILURE(owner.InstallAndLogIn());
    ASSERT_TRUE(owner.Lobby().CreateRoom("arena"));
    ASSERT_NO_FATAL_FAILURE(guest.InstallAndLogIn());
    ASSERT_TRUE(guest.Lobby().JoinFirstRoom());
    ASSERT_TRUE(guest.Hears("chatlog_room.txt", "hanaさんが部屋に参加しました。"));
    ASSERT_TRUE(guest.Lobby().Say("ready"));
    ASSERT_TRUE(owner.Hears("chatlog_room.txt", "hana : ready"));

    // The guest's game starts by itself once the owner's has opened the session.
    ASSERT_TRUE(owner.Lobby().StartGame());
    ASSERT_TRUE(owner.ReachesPlay());
    ASSERT_TRUE(guest.ReachesPlay());

    // That leaves the owner as the last one standing, whose game then ends by itself.
    guest.LeaveGameByItsMenu();
    EXPECT_EQ(guest.GameStatus(), 0);
    EXPECT_EQ(owner.GameStatus(), 0);

    for (Newcomer* player : {&guest, &owner}) {
        EXPECT_TRUE(player->Lobby().Exit());
        EXPECT_EQ(player->LobbyStatus(), 0);
    }
}

}  // namespace
}  // namespace test
