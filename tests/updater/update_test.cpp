#include <gmock/gmock.h>

#include "core/util/format.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "support/hex_bytes.h"
#include "support/temp_dir.h"
#include "support/updater/update_site.h"
#include "support/wait.h"
#include "updater/updater_app.h"

namespace {

namespace fs = std::filesystem;
using test::FileServer;
using test::UpdateServer;
using testing::ElementsAre;
using testing::IsEmpty;
using Files = std::map<std::string, std::string>;
using State = UpdaterApp::State;

ContentFile File(std::string name, std::string_view text, std::uint32_t flags = FileEntry::kVerifyHash) {
    return {std::move(name), {text.begin(), text.end()}, flags};
}

struct RecordingView final : UpdaterView {
    void ShowStatus(const std::string& text) override { status = text; }
    void ShowProgress(int, int) override {}
    void ShowNotices(const std::string& text) override { notices = text; }
    void AddEntryTitle(int, const std::string&) override {}
    void EnableStart() override {}
    void ShowBox(platform::MessageKind, const std::string& text, const std::string&) override { boxes.push_back(text); }
    bool Confirm(const std::string& question, const std::string&) override { return boxes.push_back(question), false; }
    std::optional<int> ChooseEntry() override { return UpdaterConfig::kSingleEntry; }

    std::string status, notices;
    std::vector<std::string> boxes;
};

class Update : public testing::Test {
protected:
    Update() {
        folder.Write("root/patchdesk.conf", site.updates.Configuration());
        folder.Enter("root");
    }

    void Begin() {
        app.reset();
        view = {};
        SelfUpdate selfUpdate(folder / "root/patchdesk", {});
        selfUpdate.retryPause = {};
        ASSERT_TRUE(app.emplace(view, selfUpdate).Init());
    }
    bool StepUntil(auto condition) {
        return WaitUntil([&] { return !app->Step() || condition(); });
    }
    /// Gives the status that the run ends with.
    std::string Complete() {
        Begin();
        EXPECT_TRUE(StepUntil([this] { return app->CurrentState() == State::Idle; }));
        return view.status;
    }
    void Script(auto edit) { site.updates.Change(edit); }

    /// Everything in and beside the installation, except the client's own records.
    Files OnDisk() const {
        Files files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || path.stem() == "patchdesk" || path.extension() == ".info") continue;
            files[path.lexically_relative(folder / "root")] = *platform::ReadTextFile(path);
        }
        return files;
    }

    static constexpr const char* kDone = "アップデート終了";
    static constexpr const char* kFailed = "アップデート失敗";

    TempDir folder;
    test::UpdateSite site;
    RecordingView view;
    std::optional<UpdaterApp> app;
};

TEST_F(Update, InstallsEverythingThenFetchesOnlyTheListAndSpeaksTheProtocol) {
    const std::string large(300'000, 'x');
    site.Publish("zync", 1, {File("data\\\x95\x5C #1%.dat", large), File("empty", "")});
    EXPECT_EQ(Complete(), kDone);
    EXPECT_EQ(OnDisk(), (Files{{"data/表 #1%.dat", large}, {"empty", ""}}));
    EXPECT_THAT(site.files.LastRequestHead(), testing::HasSubstr("User-Agent: http_get\r\n"));

    ASSERT_TRUE(StepUntil([this] { return site.updates.Received().size() == 9; }));
    const std::vector<Bytes> sent = site.updates.Received();
    EXPECT_THAT(
        std::span(sent).subspan(2),
        testing::ElementsAreArray({Hex("0085 0800 44332211"), Hex("0098 0800 44332211"), Hex("2098 0800 44332211"),
                                   Hex("1098 0c00 44332211 7a796e75"), Hex("1098 0c00 44332211 7a796e63"),
                                   Hex("6098 0800 44332211"), Hex("0080 0800 44332211")}));

    site.files.TakeRequests();
    EXPECT_EQ(Complete(), kDone);
    EXPECT_THAT(site.files.TakeRequests(), ElementsAre("/zync_00000001.info"));
}

TEST_F(Update, FetchesOnlyTheDifferencesAndRepairsByTheFlags) {
    const std::vector kept{File("hashed", "aa"), File("sized", "aa", 0), File("free", "aa", FileEntry::kAnySize)};
    auto before = kept, after = kept;
    before.insert(before.end(), {File("changed", "1"), File("removed", "r"), File("old", "n")});
    after.insert(after.end(), {File("changed", "2"), File("added", "a"), File("new", "n")});
    site.Publish("zync", 14, before);
    Complete();
    site.Publish("zync", 15, after);
    site.files.TakeRequests();
    EXPECT_EQ(Complete(), kDone);
    EXPECT_THAT(site.files.TakeRequests(), ElementsAre("/zync_0000000?.info", "/zync_0000000?/changed.gz",
                                                       "/zync_0000000?/new.gz", "/zync_0000000?/added.gz"));

    folder.Write("root/hashed", "bb");
    folder.Write("root/sized", "bb");
    folder.Write("root/free", "longer");
    fs::remove("added");
    EXPECT_EQ(Complete(), kDone);
    EXPECT_EQ(
        OnDisk(),
        (Files{{"hashed", "aa"}, {"sized", "bb"}, {"free", "longer"}, {"changed", "2"}, {"added", "a"}, {"new", "n"}}));
}

TEST_F(Update, DeletesWhatTheServerDroppedAndFetchesOnlyWhatACutShortInstalledListLacks) {
    site.Publish("zync", 1, {File("kept", "k"), File("dropped", "d"), File("late", "l")});
    Complete();
    const Bytes installed = platform::ReadFile("zync.info").value();
    ASSERT_EQ(installed.size(), 8 + 3 * 308U);
    // Cut inside the third entry: the first two are still there to be compared.
    folder.Write("root/zync.info", ByteSpan(installed).first(8 + 2 * 308 + 100));

    site.Publish("zync", 2, {File("kept", "k"), File("late", "l"), File("new", "n")});
    site.files.TakeRequests();
    EXPECT_EQ(Complete(), kDone);
    EXPECT_THAT(site.files.TakeRequests(),
                ElementsAre("/zync_00000002.info", "/zync_00000002/new.gz", "/zync_00000002/late.gz"));
    EXPECT_EQ(OnDisk(), (Files{{"kept", "k"}, {"late", "l"}, {"new", "n"}}));
}

TEST_F(Update, BadListsAndDigestsEndInSinglePlayWithNothingHalfDone) {
    site.Publish("zync", 1, {File("a", "one")});
    Complete();
    const std::string listPath = "/zync_00000002.info";
    const auto listWith = [&](const std::string& name) {
        return PackContent("zync", 2, {File(name, "x")}).at(listPath);
    };
    const auto flipped = [](Bytes bytes, std::size_t at) { return bytes[at] ^= 1, bytes; };
    const Bytes good = PackContent("zync", 2, {File("a", "one"), File("b", "two")}).at(listPath);
    Bytes unterminated = listWith("b");
    std::fill_n(unterminated.begin() + 8, 260, 'b');

    const char* const badList = "アップデート情報の取得に失敗しました。";
    const std::pair<Bytes, const char*> cases[] = {
        {{good.begin(), good.end() - 1}, badList},
        {flipped(good, 0), badList},
        {listWith("..\\outside"), badList},
        {listWith("x/../../outside"), badList},
        {listWith(folder / "outside"), badList},
        {listWith("c:outside"), badList},
        {listWith(""), badList},
        {unterminated, badList},
        {flipped(good, 8 + 308 + 264), "アップデートに失敗しました。"},
        {flipped(good, 8 + 308 + 284), "アップデートに失敗しました。"},
    };
    for (const auto& [list, box] : cases) {
        site.Publish("zync", 2, {File("a", "one"), File("b", "two")});
        site.files.Serve({{listPath, list}});
        EXPECT_EQ(Complete(), kFailed);
        EXPECT_FALSE(app->StartGame());
        EXPECT_THAT(view.boxes, ElementsAre(box, "シングルモードでゲームを立ち上げますがよろしいですか？"));
        EXPECT_EQ(OnDisk(), (Files{{"a", "one"}}));
    }
}

TEST_F(Update, DownloadsTellTheirFailuresApart) {
    site.files.Serve({{"/short", {1, 2, 3}}, {"/unsized", {1}}});
    site.files.Spoil("/short", FileServer::Fault::ShortBody);
    site.files.Spoil("/unsized", FileServer::Fault::NoLength);
    const auto fetch = [](const char* host, const char* path, const char* file = "file") {
        HttpGetTask task;
        task.Start({host, "1"}, path, file);
        EXPECT_TRUE(WaitUntil([&] { return !task.Step(); }));
        return static_cast<std::uint32_t>(task.Error());
    };
    EXPECT_EQ(fetch("host", "/missing"), 0x80000012);
    EXPECT_EQ(fetch("host", "/unsized"), 0x80000012);
    EXPECT_EQ(fetch("host", "/short"), 0x80000011);
    EXPECT_EQ(fetch("user@host/x", "/short"), 0x80000010);
    EXPECT_EQ(fetch("host", "/short", "no/folder"), 0x80000001);
    unsetenv("http_proxy");
    EXPECT_EQ(fetch("127.0.0.1", "/short"), 0x80000010);
    EXPECT_THAT(OnDisk(), IsEmpty());
}

TEST_F(Update, ShowsTheHundredNewestNoticesWithoutTheirFirstLines) {
    std::string expected = "hello\n";
    for (int number = 250; number >= 0; --number) {
        const std::string line = Format("案内 %d\n", number);
        site.files.Serve(
            {{Format("/information/%06d.txt", number), File("", "title\n" + platform::Utf8ToCp932(line)).bytes}});
        if (number > 150) expected += line;
    }
    site.Publish("zync", 1, {});
    Script([](UpdateServer::Script& s) { s.noticeNumber = 250, s.statusText = "hello\n"; });
    EXPECT_EQ(Complete(), kDone);
    EXPECT_EQ(view.notices, expected);

    site.files.TakeRequests();
    Script([](UpdateServer::Script& s) { s.noticeNumber = 251; });
    EXPECT_EQ(Complete(), kFailed);
    EXPECT_THAT(view.boxes, ElementsAre("案内情報の取得に失敗しました。"));
    EXPECT_THAT(site.files.TakeRequests(), ElementsAre("/information/000251.txt"));
}

TEST_F(Update, EachRefusalAndDropHasItsBox) {
    const char* const opening = "アップデートサーバーとの接続中にエラーが発生しました。";
    const std::pair<UpdateServer::Script, const char*> cases[] = {
        {{.refuse = 0x8300}, opening},
        {{.refuse = 0x8400}, opening},
        {{.refuse = 0x8500}, opening},
        {{.dropAt = 0x8400}, opening},
        {{.strayReply{0x8300, 0x8402}}, opening},
        {{.strayReply{0x8400, 0x8501}}, opening},
        {{.publicValue{1}}, opening},
        {{.publicValue = Bytes(200, 0xFF)}, opening},
        {{.refuse = 0x9820}, "案内番号の取得に失敗しました。(7)"},
        {{.refuse = 0x9810}, "最新バージョン番号の取得に失敗しました。(7)"},
        {{.refuse = 0x9860}, "ファイルサーバーのアドレス取得に失敗しました。(7)"},
        {{.dropAt = 0x9810}, "アップデートサーバーとの接続が中断されました。"},
    };
    for (const auto& c : cases) {
        Script([&](UpdateServer::Script& script) { script = c.first; });
        Complete();
        EXPECT_THAT(view.boxes, ElementsAre(c.second));
    }
    EXPECT_EQ(app->CurrentState(), State::Ended);
}

TEST_F(Update, WaitsOutAClosedServerAndWhatItCannotUnderstand) {
    site.Publish("zync", 1, {File("a", "one")});
    Script([](UpdateServer::Script& s) { s.closed = true, s.statusText = std::string(3000, 'x'); });
    EXPECT_EQ(Complete(), kFailed);
    EXPECT_EQ(view.notices.size(), 2049U);

    site.updates.Push(0x8100, {});
    site.updates.Push(0x7777, {});
    site.updates.Push(0x9870, Hex("0000 ffff 6869"));
    site.updates.Push(0x9801, UpdateServer::FlaggedText(0, "open"));
    EXPECT_TRUE(StepUntil([this] { return view.status == kDone; }));
    EXPECT_THAT(view.boxes, ElementsAre("hi"));
    EXPECT_EQ(OnDisk(), (Files{{"a", "one"}}));
}

TEST(UpdateProgress, TheBytesBarIsAFloatingPointShareCutToAWholeNumber) {
    // {done, total, bar}: 29 / 100 x 100 is 28.999999999999996 in doubles.
    const std::array<std::array<std::int64_t, 3>, 6> cases{
        {{29, 100, 28}, {57, 100, 56}, {50, 100, 50}, {1, 3, 33}, {150, 100, 100}, {7, 0, 0}}};
    for (const auto& [done, total, bar] : cases) {
        EXPECT_EQ((UpdateProgress{.byteTotal = total, .bytesDone = done}.BytesPercent()), bar)
            << done << " of " << total;
    }
    // The files bar counts in whole numbers.
    EXPECT_EQ((UpdateProgress{.fileTotal = 100, .filesDone = 29}.FilesPercent()), 29);
}

}  // namespace
