#include <gtest/gtest.h>

#include "core/util/random.h"
#include "platform/os/file.h"
#include "platform/os/instance_lock.h"
#include "support/desktop/child_process.h"
#include "support/temp_dir.h"
#include "support/updater/patchdesk_player.h"
#include "support/updater/update_site.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;

/// The real program in a folder with a blank in its name.
class Patchdesk : public testing::Test {
protected:
    Patchdesk() {
        folder.Write("my game/patchdesk.conf", site.updates.Configuration());
        fs::copy_file(PATCHDESK_PROGRAM, root / "patchdesk");
    }

    test::ChildProcess Start() const { return test::ChildProcess({root / "patchdesk"}, {.workingDirectory = root}); }
    bool AwaitVersion(std::int32_t version) const {
        return WaitUntil([&] { return LoadFileList(root / "zync.info").value_or(FileList{}).version == version; },
                         std::chrono::seconds(60));
    }

    TempDir folder;
    const fs::path root = folder / "my game";
    test::UpdateSite site;
};

TEST_F(Patchdesk, ReplacesItselfInstallsTheGameAndStartsTheLobby) {
    Bytes newClient = *platform::ReadFile(PATCHDESK_PROGRAM);
    newClient.push_back('2');
    const std::string_view lobby = "#!/bin/sh\necho \"$PWD $*\" >../started.part && mv ../started.part ../started\n";
    site.Publish("zynu", 2, {{"patchdesk_B.exe", newClient}});
    site.Publish("zync", 1, {{"QX\\roomdesk.exe", {lobby.begin(), lobby.end()}}});

    EXPECT_EQ(Start().Wait(), 0);
    ASSERT_TRUE(AwaitVersion(1));
    EXPECT_EQ(platform::ReadFile(root / "patchdesk"), newClient);
    EXPECT_FALSE(fs::exists(root / "patchdesk_B"));
    EXPECT_EQ(std::ranges::count(site.files.TakeRequests(), "/zynu_00000002.info"), 1);
    EXPECT_EQ(Start().Wait(), 0) << "a second instance ends at once";

    ASSERT_TRUE(test::ChooseNetworkPlay());
    EXPECT_TRUE(
        WaitUntil([&] { return fs::exists(root / "started") && !platform::InstanceLock::IsHeld("patchdesk"); }));
    EXPECT_EQ(platform::ReadTextFile(root / "started"), (root / "QX").string() + " start\n");
}

TEST_F(Patchdesk, FinishesASelfUpdateThatWasCutOffBeforeTheCopyStarted) {
    const std::string_view copy = "#!/bin/sh\necho \"$*\" >started\n";
    platform::WriteFile(root / "patchdesk_B", copy, platform::FileAccess::Executable);
    folder.Write(root / "zynu.info",
                 PackContent("zynu", 2, {{"patchdesk_B.exe", {copy.begin(), copy.end()}}}).at("/zynu_00000002.info"));
    EXPECT_EQ(Start().Wait(), 0);
    EXPECT_TRUE(WaitUntil([&] { return platform::ReadTextFile(root / "started") == "-restart\n"; }));
}

TEST_F(Patchdesk, KilledAtRandomMomentsLeavesNoHalfFileAndEndsComplete) {
    RandomGenerator random(5);
    std::vector<ContentFile> content;
    for (int i = 0; i < 8; ++i) {
        content.push_back({"data/" + std::to_string(i), Bytes(700'000)});
        std::ranges::generate(content.back().bytes, [&] { return random.Next(); });
    }
    site.Publish("zync", 1, content);

    for (int round = 0; round < 4; ++round) {
        site.files.TakeRequests();
        const test::ChildProcess killedOnLeaving = Start();
        ASSERT_TRUE(WaitUntil([&] { return !site.files.TakeRequests().empty(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(random.Next() % 800));
    }
    for (const ContentFile& file : content)
        EXPECT_EQ(platform::ReadFile(root / file.name).value_or(file.bytes), file.bytes);

    const test::ChildProcess last = Start();
    ASSERT_TRUE(AwaitVersion(1));
    for (const ContentFile& file : content) EXPECT_EQ(platform::ReadFile(root / file.name), file.bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "data"), {}), std::ssize(content));
}

}  // namespace
