#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <future>

#include "platform/os/file.h"
#include "platform/os/instance_lock.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

using testing::HasSubstr;

/// The real program, in an installation without any data.
class ZynplayStart : public testing::Test {
protected:
    ZynplayStart() {
        std::filesystem::create_directory(installation_ / "QX");
        installation_.Enter("QX");
    }

    /// Gives the exit status.
    static int Run(const std::string& environment = "") {
        const int status = std::system(("timeout 60 env " + environment + " '" ZYNPLAY "' >out 2>err").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Written(const char* stream) { return platform::ReadTextFile(stream).value_or(""); }

private:
    TempDir installation_;
};

TEST_F(ZynplayStart, WithoutADisplayItSaysSoAndFails) {
    EXPECT_EQ(Run("-u DISPLAY -u QT_QPA_PLATFORM"), 1);
    EXPECT_NE(Written("err"), "");
}

TEST_F(ZynplayStart, WithoutItsDataItNamesAFileAndFails) {
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(Written("out"), HasSubstr("mode = 112, lb_addr=localhost,rs_addr=localhost\n"));
    EXPECT_THAT(Written("err"), HasSubstr("../data/"));
    EXPECT_FALSE(platform::InstanceLock::IsHeld("zynplay"));
}

TEST_F(ZynplayStart, WhereNoInstanceLockCanBeMadeItSaysSoAndFails) {
    // A file where the folder should be: the toolkit would make a missing folder.
    platform::WriteFile("not-a-folder", "");
    EXPECT_EQ(Run("XDG_RUNTIME_DIR=not-a-folder"), 1);
    EXPECT_EQ(Written("out"), "");
    EXPECT_THAT(Written("err"), HasSubstr("lock"));
}

TEST_F(ZynplayStart, ASecondInstanceShowsABoxAndStartsNothing) {
    const auto first = platform::InstanceLock::Acquire("zynplay");
    ASSERT_TRUE(first);
    auto status = std::async(std::launch::async, [] { return Run(); });
    EXPECT_TRUE(WaitUntil([&] {
        return std::system("xdotool key Return") != 0 ||
               status.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
    }));
    EXPECT_EQ(status.get(), 0);
    EXPECT_EQ(Written("out"), "");
}

}  // namespace
