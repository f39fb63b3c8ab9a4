#include <gmock/gmock.h>

#include "platform/os/file.h"
#include "support/temp_dir.h"
#include "ui2d/screens/pel_auto_demo_mng.h"

namespace {

using enum NpcRecordKind;
using Kinds = std::vector<NpcRecordKind>;

class AutoDemoScript : public testing::Test, public AutoDemoToolView {
protected:
    AutoDemoScript() { script.OnToolInit(*this); }

    void FillList(std::span<const NpcRecord> records) override {
        lines.clear();
        for (const NpcRecord& record : records) lines.push_back(record.kind);
        selection.reset();
    }
    std::optional<int> Selection() const override { return selection; }
    void Select(int line, bool) override { selection = line < std::ssize(lines) ? std::optional(line) : std::nullopt; }
    void OpenDetail(NpcRecord& record) override { detail = &record; }
    void CloseDetail() override { detail = nullptr; }

    void Load(const std::vector<NpcRecord>& records) {
        ASSERT_TRUE(script.LoadAndList(folder.Write("script.npc", WriteNpcRecords(records))));
    }

    TempDir folder;
    CPelAutoDemoMng script;
    Kinds lines;
    std::optional<int> selection;
    NpcRecord* detail = nullptr;
};

TEST_F(AutoDemoScript, InsertsBesideTheSelectionOrElseAtTheEnd) {
    const struct {
        bool after;
        std::optional<int> selected;
        Kinds expected;
        int line;
    } cases[] = {
        {false, 0, {Camera, MovePoint, Catch, Release}, 0}, {true, 0, {Catch, Camera, MovePoint, Release}, 1},
        {true, 1, {Catch, Release, Camera, MovePoint}, 2},  {false, {}, {Catch, Release, Camera, MovePoint}, 2},
        {true, {}, {Catch, Release, Camera, MovePoint}, 2},
    };
    for (const auto& c : cases) {
        Load({{.kind = Catch}, {.kind = Release}});
        script.SetInsertAfter(c.after);
        selection = c.selected;
        script.InsertRecord(Camera);
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(selection, c.line);
    }
}

TEST_F(AutoDemoScript, ANewRecordInheritsWhatItsKindDoesNotSet) {
    Load({{.kind = Catch, .point{1, 2, 3}, .extra{4, 5, 6}}});
    script.InsertRecord(EndPoint);
    EXPECT_EQ(*script.GetRecord(1),
              (NpcRecord{.marker = 1, .kind = EndPoint, .kindCopy = 2, .point{-1, -1, 3}, .extra{4, 5, 6}}));

    selection = 0;
    script.InsertRecord(Jump);
    EXPECT_EQ(*script.GetRecord(0), (NpcRecord{.marker = 1, .kind = Jump, .kindCopy = 8}));
}

TEST_F(AutoDemoScript, MovesAndDeletesWithinTheListAndLeavesTheReservedWords) {
    Load({{.kind = Catch, .reserved = 7}, {.kind = Release}, {.kind = Kick}});
    selection = 0;
    script.OpenDetail();
    script.MoveRecord(-1);
    EXPECT_EQ(detail, script.GetRecord(0));

    for (int i = 0; i < 3; ++i) script.MoveRecord(1);
    EXPECT_EQ(lines, (Kinds{Release, Kick, Catch}));
    EXPECT_EQ(detail, nullptr) << "it would edit another record now";
    EXPECT_EQ(script.GetRecord(0)->reserved, 7);

    script.DeleteRecord();
    script.DeleteRecord();
    EXPECT_EQ(lines, (Kinds{Release, Kick}));

    script.SelectRecord(2);
    EXPECT_EQ(script.GetCurrentRecord(), nullptr);
}

TEST_F(AutoDemoScript, TakesWholeRecordsUpToTheTablesSize) {
    for (const auto& [bytes, count] : {std::pair{8224, 256}, {31, 0}, {8170, 255}}) {
        EXPECT_TRUE(script.LoadAndList(folder.Write("any.npc", Bytes(bytes, 0x55))));
        EXPECT_EQ(script.GetCount(), count);
    }
    EXPECT_STREQ(NpcRecordKindName(lines.front()), "");
    EXPECT_FALSE(script.LoadAndList(folder / "missing.npc"));

    script.InsertRecord(Camera);
    EXPECT_EQ(script.GetCount(), 255) << "a camera needs two places";
    script.InsertRecord(Catch);
    script.InsertRecord(Catch);
    EXPECT_EQ(script.GetCount(), 256);
}

TEST_F(AutoDemoScript, SavesWhatItLoadsAndReportsAFailure) {
    // The copies of the kinds are as another tool might have left them.
    const std::vector<NpcRecord> records = {{.kind = Catch, .kindCopy = 0x8001},
                                            {.kind = StartPoint, .kindCopy = 3, .point{1, 2, 3}},
                                            {.kind = StartPoint, .kindCopy = 1}};
    Load(records);
    EXPECT_EQ(script.PrepareStart(), (Vec3{1, -2, 3}));

    ASSERT_TRUE(script.Save(folder.Write("longer.npc", Bytes(500))));
    EXPECT_EQ(platform::ReadFile(folder / "longer.npc"), WriteNpcRecords(records));
    const Bytes saved = *platform::ReadFile(folder / "longer.npc");
    EXPECT_EQ(Bytes(saved.begin() + 2, saved.begin() + 6), (Bytes{6, 0, 0x01, 0x80})) << "the first kind and its copy";
    EXPECT_FALSE(script.Save(folder / "no folder/script.npc"));
}

}  // namespace
