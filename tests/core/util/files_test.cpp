#include <gmock/gmock.h>

#include "archive/archive_writer.h"
#include "core/util/config_file.h"
#include "core/util/pel_file_mng.h"
#include "core/util/timing.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "support/fatal_stop_log.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Loaded(std::string_view path) {
    const auto bytes = PelLoadFile(path);
    return bytes ? std::string(AsText(*bytes)) : "(none)";
}

class Archive : public testing::Test {
protected:
    Archive() { installation.Enter("QX"); }
    ~Archive() override { DestroyPelFileMng(); }

    void Install(ByteSpan archive) {
        installation.Write("data/media.dat", archive);
        DestroyPelFileMng();
    }

    TempDir installation;
    const Bytes packed = PackArchive({{"image/a.x", BytesOf("image a")},
                                      {"media/a.x", BytesOf("media a")},
                                      {"media/B.x", BytesOf("capital")},
                                      {"media/\x95\x5C/c_.x", BytesOf("deep")},
                                      {"root.x", BytesOf("root")}});
};

TEST_F(Archive, MatchesPathsLooselyAndFallsBackToPlainFiles) {
    installation.Write("data/media/a.x", "plain a");
    installation.Write("data/media/plain.x", "plain");
    EXPECT_EQ(Loaded("../data/media/a.x"), "plain a");

    Install(packed);
    const std::pair<const char*, const char*> cases[] = {
        {"..\\data\\media\\A.X", "media a"},
        {"/data/image/./a.x", "image a"},
        {"data/med/a.x", "media a"},
        {"x/b.X", "capital"},
        {"..\\data\\media\\\x95\x5C\\c_.x", "deep"},
        {"any/where/root.x", "root"},
        {"../data/media/plain.x", "plain"},
        {"../data/sound/a.x", "(none)"},
        {"", "(none)"},
    };
    for (const auto& [path, contents] : cases) EXPECT_EQ(Loaded(path), contents) << path;

    Bytes tooSmall(PelGetFileSize("b.x") - 1);
    EXPECT_FALSE(PelReadFile("b.x", tooSmall));

    CPelFileMng inMemory;
    ASSERT_TRUE(inMemory.OpenArchive());
    std::filesystem::remove(installation / "data/media.dat");
    EXPECT_EQ(inMemory.LoadFileNew("b.x"), BytesOf("capital"));
}

TEST_F(Archive, NeverYieldsAPartialFileWhenTruncatedOrDamaged) {
    for (std::size_t size = 0; size < packed.size(); ++size) {
        Install(ByteSpan(packed).first(size));
        EXPECT_EQ(Loaded("root.x"), "(none)") << size;
    }
    for (std::size_t i = 0; i < packed.size(); ++i) {
        Bytes damaged = packed;
        damaged[i] = 0xFF;
        Install(damaged);
        const auto bytes = PelLoadFile("../data/media/a.x");
        EXPECT_EQ(bytes ? bytes->size() : 0, PelGetFileSize("../data/media/a.x")) << i;
    }

    Install(packed);
    ASSERT_EQ(Loaded("root.x"), "root");
    std::filesystem::resize_file(installation / "data/media.dat", packed.size() - 1);
    EXPECT_EQ(Loaded("root.x"), "(none)");
}

TEST(ArchiveTables, LinkChildrenAndRefuseWhatDoesNotFit) {
    CPelFileMng tables;
    const auto top = tables.InsertDirectry("top", CPelFileMng::kRoot);
    const auto one = tables.InsertDirectry("one", top);
    const auto two = tables.InsertDirectry("two", top);
    EXPECT_EQ(tables.FindChildDirectory(top), one);
    EXPECT_EQ(tables.FindChildDirectory(top, "two"), two);
    EXPECT_EQ(tables.InsertDirectry("orphan", 9), CPelFileMng::kRoot);

    for (const char* name : {"B", "c", "a"}) tables.InsertFile(name, *name == 'c' ? one : two);
    const CPelFileMng::File* second = tables.GetNextFileIn(*tables.GetFirstFileIn(two));
    EXPECT_EQ(second->name, "B");
    EXPECT_EQ(tables.GetNextFileIn(*second), nullptr);

    while (tables.InsertFile("more", one)) continue;
    EXPECT_EQ(tables.Files().size(), 512U);
}

TEST(Settings, WritingAKeyKeepsEveryOtherLine) {
    const TempDir folder;
    const auto path =
        folder.Write("a.ini", "[Other]\nSOUND=x\n[zyn demo]\r\n;SOUND=9\r\n sound = \"1\" \r\nEMPTY=\n\n[Last]\nA=b");
    const ConfigFile file(path, "ZYN DEMO");
    EXPECT_EQ(file.Read("SOUND"), "1");
    EXPECT_EQ(file.Read("EMPTY"), "");
    EXPECT_FALSE(file.Read("A"));

    EXPECT_TRUE(file.Write("SOUND", "0"));
    EXPECT_TRUE(file.Write("NEW", "2"));
    EXPECT_EQ(platform::ReadTextFile(path),
              "[Other]\nSOUND=x\n[zyn demo]\r\n;SOUND=9\r\n sound =0 \r\nEMPTY=\nNEW=2\r\n\n[Last]\nA=b\r\n");
}

TEST(Settings, StayInTheFirstDirectoryAndKnowTheSentinel) {
    TempDir folder;
    folder.Enter();
    EXPECT_TRUE(WriteConfigString("WINDOW", "0123456789abcdef"));
    folder.Enter("elsewhere");
    EXPECT_TRUE(WriteConfigString("FPS", "pel::nores!"));

    EXPECT_EQ(ReadConfigString("WINDOW", 12), "0123456789a");
    EXPECT_FALSE(ReadConfigString("FPS"));
    EXPECT_EQ(platform::ReadTextFile(folder / "config.ini"),
              "[ZYN DEMO]\r\nWINDOW=0123456789abcdef\r\nFPS=pel::nores!\r\n");
}

TEST(FatalStop, WritesOneUtf8LineAndReturns) {
    const FatalStopLog log;
    testing::internal::CaptureStderr();
    FatalStop("逆時間発生！\n%.1f %s\n", 1.5, "\xFF");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "逆時間発生！ 1.5 ?\n");
    EXPECT_TRUE(FatalStopRequested());
    EXPECT_EQ(log.Messages().size(), 1U);
}

TEST(Timer, ElapsedTimeSurvivesTheWrap) {
    platform::ManualClock clock(0xFFFFFF00ms);
    TimerGetElapsedSec();
    clock.Advance(500ms);
    EXPECT_DOUBLE_EQ(TimerGetElapsedSec(), 0.5);
}

}  // namespace
