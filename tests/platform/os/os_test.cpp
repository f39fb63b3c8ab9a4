#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/instance_lock.h"
#include "platform/os/path.h"
#include "platform/os/process.h"
#include "platform/text/encoding.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(Encoding, ConvertsCodePage932AndMarksWhatItCannot) {
    EXPECT_EQ(Utf8ToCp932("表\\－ｱ"), "\x95\x5C\x5C\x81\x7C\xB1");
    EXPECT_EQ(Cp932ToUtf16("\x95\x5C\x5C\x81\x7C\xB1"), u"表\\－ｱ");
    EXPECT_EQ(Utf16ToCp932(u"a한\U0001F600b"), "a??b");
    EXPECT_EQ(Cp932ToUtf8("a\x95"), "a?");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xFF\U0001F600")), "?\U0001F600");
}

TEST(Encoding, KnowsTrailBytesFromLeadBytesAndLetters) {
    const std::string text = "a\x88\x88\x88\x88z";
    const std::size_t expectedLengths[] = {0, 1, 1, 3, 3, 5, 6, 6};
    for (std::size_t limit = 0; limit < 8; ++limit) EXPECT_EQ(Cp932Prefix(text, limit).size(), expectedLengths[limit]);

    EXPECT_EQ(CompareNoCase("Gage.AGS", "gage.ags"), 0);
    EXPECT_LT(CompareNoCase("a_", "aB"), 0);
    EXPECT_LT(CompareNoCase("\x83\x41", "\x83\x61"), 0);
}

TEST(Path, SurvivesABackslashTrailByteAndDropsTheProgramSuffix) {
    EXPECT_EQ(HostPath("..\\data\\\x95\x5C\\a.x"), "../data/表/a.x");
    EXPECT_EQ(ProgramPath(".\\QX\\roomdesk.EXE"), "./QX/roomdesk");
    EXPECT_EQ(ProgramPath("tool.sh"), "tool.sh");
    EXPECT_EQ(OwnProgramPath().filename(), "platform_os_test");
}

TEST(File, IsReplacedWholeAndKeepsItsAccessRights) {
    const TempDir folder;
    ASSERT_TRUE(WriteFile(folder / "key", "first secret", FileAccess::OwnerOnly));
    ASSERT_TRUE(WriteFile(folder / "key", "second"));
    EXPECT_EQ(ReadTextFile(folder / "key"), "second");
    EXPECT_EQ(fs::status(folder / "key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(folder / "taken");
    EXPECT_FALSE(WriteFile(folder / "taken", "x"));
    EXPECT_FALSE(ReadFile(folder / "taken"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2) << "a temporary file was left behind";
}

TEST(Clock, FollowsATestAndWrapsAt32Bits) {
    ManualClock clock(0xFFFFFFFEms);
    EXPECT_EQ(TickMilliseconds(), 0xFFFFFFFE);
    clock.Advance(5ms);
    EXPECT_EQ(TickMilliseconds(), 3U);
    EXPECT_DOUBLE_EQ(MonotonicSeconds(), 4294967.299);
}

TEST(InstanceLock, IsRefusedWhileAnotherProcessLivesAndFreeOnceItIsKilled) {
    const TempDir folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    const pid_t holder = fork();
    if (holder == 0) {
        const auto lock = InstanceLock::Acquire("game");
        sleep(60);
        _exit(0);
    }
    EXPECT_TRUE(WaitUntil([] { return InstanceLock::IsHeld("game"); }));
    EXPECT_FALSE(InstanceLock::Acquire("game"));
    EXPECT_TRUE(InstanceLock::Acquire("lobby"));

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(InstanceLock::IsHeld("game"));
    EXPECT_TRUE(InstanceLock::Acquire("game"));
}

TEST(StartDetached, PassesArgumentsAndDirectoryButNoLock) {
    const TempDir folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    auto lock = InstanceLock::Acquire("game");
    const std::string script = R"(printf %s "$1" >said; while [ -e said ]; do sleep 0.05; done)";
    ASSERT_FALSE(StartDetached("/bin/sh", {"-c", script, "sh", "a b; $c"}, folder.Path()));

    EXPECT_TRUE(WaitUntil([&] { return ReadTextFile(folder / "said") == "a b; $c"; }));
    lock.reset();
    EXPECT_FALSE(InstanceLock::IsHeld("game"));
}

TEST(StartDetached, ReportsAFailedStart) {
    const TempDir folder;
    EXPECT_EQ(StartDetached(folder / "missing", {}), std::errc::no_such_file_or_directory);
    EXPECT_EQ(StartDetached(folder.Write("text", "no program"), {}), std::errc::permission_denied);
    EXPECT_EQ(StartDetached("/bin/true", {}, folder / "missing"), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace platform
