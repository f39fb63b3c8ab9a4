// The real game on a display of its own, whose screen saver starts after one idle second.

#include <gtest/gtest.h>

#include "platform/os/file.h"
#include "support/desktop/child_process.h"
#include "support/desktop/server_screen_saver.h"
#include "support/desktop/xdotool.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Whether the condition holds all the time.
bool Throughout(std::chrono::seconds time, auto condition) {
    return !WaitUntil([&] { return !condition(); }, time) && condition();
}

TEST(ZynplayScreenSaver, StaysOffWhileTheGameHasTheFocusAndStartsOnceItHasNot) {
    TempDir installation;
    fs::create_directory(installation / "QX");
    fs::copy_file(ZYN_INSTALL_DIR "/QX/zynplay", installation / "QX/zynplay");
    fs::copy_file(ZYN_DEFAULT_SETTINGS, installation / "QX/config.ini");
    fs::create_directory_symlink(ZYN_INSTALL_DIR "/data", installation / "data");
    ChildProcess game({installation / "QX/zynplay"},
                      {.workingDirectory = installation / "QX", .log = installation / "game.log"});
    const std::string window = AwaitWindow("^ZYN DEMO$");
    ASSERT_NE(window, "");

    ServerScreenSaver saver;
    ASSERT_TRUE(saver.Answers());
    saver.SetTimeout(1);
    const auto off = [&] { return !saver.IsOn(); };
    const auto on = [&] { return saver.IsOn(); };

    // Alt alone opens no menu: the game keeps the focus.
    ASSERT_TRUE(Xdotool("windowactivate --sync " + window + " key alt"));
    EXPECT_TRUE(Throughout(3s, off));

    ASSERT_TRUE(Xdotool("windowminimize --sync " + window));
    EXPECT_TRUE(WaitUntil(on, 5s)) << "the minimised game still held the saver";

    ASSERT_TRUE(Xdotool("windowactivate --sync " + window));
    saver.Reset();
    EXPECT_TRUE(Throughout(3s, off)) << "the game took the focus back but not the saver";

    ASSERT_TRUE(ChooseInGameMenu(window, "x"));
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_TRUE(WaitUntil(on, 5s));
}

}  // namespace
}  // namespace test
