#include <gmock/gmock.h>

#include "core/util/allocator.h"
#include "media/file/file_system.h"
#include "media/file/owned_file.h"
#include "platform/os/debug_output.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;

class FileLayer : public testing::Test {
protected:
    FileLayer() {
        dir.Enter();
        dir.Write("digits", "0123456789");
        platform::SetDebugSink([this](std::string_view text) { log += text; });
        UvFile_Init();
    }
    ~FileLayer() override {
        UvFile_Term();
        platform::SetDebugSink({});
    }

    static UvOwnedFile Open(const std::string& path, std::int32_t mode = kUvFileRead) {
        return UvOwnedFile(UvFile_Open(UvFileDevice::Host, path.c_str(), mode));
    }

    static std::string Read(const UvOwnedFile& file, std::uint32_t size) {
        std::string text(size, '?');
        UvFile_Read(file.get(), text.data(), size);
        UvFile_WaitRead(file.get());
        return text.substr(0, UvFile_GetLoadedSize(file.get()));
    }

    TempDir dir;
    std::string log;
};

TEST_F(FileLayer, ReadsAndSeeksAlikeOnDiskAndInMemory) {
    for (const UvOwnedFile& file : {Open("digits"), UvFile_OpenBlock("0123456789", 10)}) {
        EXPECT_EQ(Read(file, 4), "0123");
        EXPECT_EQ(UvFile_GetState(file.get()), UvFileState::Finished);
        EXPECT_EQ(UvFile_Seek(file.get(), 2, UvSeekOrigin::Current), 6U);
        EXPECT_EQ(Read(file, 100), "6789");
        EXPECT_EQ(Read(file, 1), "");
        EXPECT_EQ(UvFile_Seek(file.get(), -5, UvSeekOrigin::End), 5U);
        EXPECT_EQ(UvFile_Seek(file.get(), 1, UvSeekOrigin{3}), 5U);
        EXPECT_EQ(UvFile_Seek(file.get(), -100, UvSeekOrigin::Current), 0U);
        EXPECT_EQ(UvFile_Seek(file.get(), 100, UvSeekOrigin::Start), 10U);
    }
}

TEST_F(FileLayer, ViewsCoverTheirRangeAndOutliveTheirSource) {
    for (const bool inMemory : {false, true}) {
        UvOwnedFile file = inMemory ? UvFile_OpenBlock("0123456789", 10) : Open("digits");
        const UvOwnedFile view(UvFile_OpenView(file.get(), 4, 100));
        const UvOwnedFile inner(UvFile_OpenView(view.get(), 1, 3));
        EXPECT_EQ(UvFile_OpenView(file.get(), 10, kUvFileToEnd), nullptr);
        file.reset();

        EXPECT_EQ(UvFile_IsInMemory(view.get()), inMemory);
        EXPECT_EQ(Read(view, 100), "456789");
        EXPECT_EQ(Read(inner, 100), "567");
        EXPECT_EQ(UvFile_Seek(view.get(), 1, UvSeekOrigin::Start), inMemory ? 1U : 5U);
        EXPECT_EQ(UvFile_Tell(view.get()), 1U);
    }
}

TEST_F(FileLayer, KeepsASharedHostFileOpenForItsOtherHandle) {
    UvOwnedFile first = Open("digits");
    const UvOwnedFile second = Open("digits");
    EXPECT_EQ(Read(first, 2), "01");
    first.reset();
    EXPECT_EQ(UvFile_GetState(second.get()), UvFileState::Idle);
    EXPECT_EQ(Read(second, 3), "012");
}

TEST_F(FileLayer, RefusesTheSeventeenthOpenUntilOneIsClosed) {
    std::vector<UvOwnedFile> files;
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(files.emplace_back(Open("digits")));
    EXPECT_FALSE(Open("digits"));
    EXPECT_FALSE(UvFile_OpenBlock("secret", 6));
    EXPECT_FALSE(UvFile_Duplicate(files[0].get()));
    EXPECT_THAT(log, HasSubstr("UVF:error:FileOpen MAX: digits, 16\nUVF:error:FileOpen MAX: , 16\nUVF:ERROR:"));
    files.pop_back();
    EXPECT_TRUE(Open("digits"));
}

TEST_F(FileLayer, RefusesBadOpens) {
    EXPECT_FALSE(Open("missing"));
    EXPECT_FALSE(Open("."));
    EXPECT_FALSE(Open("digits", 0));
    EXPECT_TRUE(Open("." + std::string(248, '/') + "digits"));
    EXPECT_FALSE(Open("." + std::string(249, '/') + "digits"));
    for (const int device : {-2, 1, 8, 9, 10})
        EXPECT_EQ(UvFile_Open(UvFileDevice{device}, "digits", kUvFileRead), nullptr);

    EXPECT_FALSE(UvFile_Init());
    EXPECT_TRUE(UvFile_Term());
    EXPECT_FALSE(Open("digits"));
    EXPECT_FALSE(UvFile_Term());
}

TEST_F(FileLayer, CreatesKeepsOrEmptiesAFileByItsMode) {
    const struct {
        std::int32_t mode;
        std::optional<std::uint32_t> sizeOfExisting;
    } cases[] = {{kUvFileCreateNew, std::nullopt},
                 {kUvFileCreateNew | kUvFileOpenOrCreate, 0},
                 {kUvFileDeleteFirst, 0},
                 {kUvFileOpenOrCreate, 3}};
    for (const auto& [mode, sizeOfExisting] : cases) {
        dir.Write("old", "abc");
        const UvOwnedFile old = Open("old", mode | kUvFileRead | kUvFileWrite);
        EXPECT_EQ(old ? std::optional(UvFile_GetSize(old.get())) : std::nullopt, sizeOfExisting) << mode;
        EXPECT_TRUE(Open("new" + std::to_string(mode), mode | kUvFileWrite));
    }
}

TEST_F(FileLayer, FinishesAReadOfAFileThatShrankAsFailed) {
    const UvOwnedFile file = Open("digits");
    std::filesystem::resize_file("digits", 4);
    EXPECT_EQ(Read(file, 10), "");
    EXPECT_EQ(UvFile_GetState(file.get()), UvFileState::Finished);
    EXPECT_THAT(log, HasSubstr("ERROR:HOSTREAD:"));
}

TEST_F(FileLayer, CountsInSectorsOnANumberedDevice) {
    // The second byte of this name's character, in code page 932, is that of a backslash.
    dir.Write("sub/表", std::string(2048, 'a') + std::string(4096, 'b'));
    FileSystem_WIN system;
    ASSERT_TRUE(system.Init(nullptr));
    UvFileHandle file = system.Open(UvFileDevice{0}, "sub\\\x95\x5C", kUvFileRead);
    ASSERT_TRUE(system.HasSectors(file));

    std::string text(5 * 2048, '?');
    system.SeekSector(file, 1, UvSeekOrigin::Start);
    EXPECT_EQ(system.ReadUnits(file, text.data(), 5), 2);
    system.WaitRead(file);
    EXPECT_EQ(text.substr(0, 4097), std::string(4096, 'b') + '?');
    EXPECT_EQ(system.TellSector(file), 3U);
}

TEST_F(FileLayer, CutsLongDebugMessages) {
    log.clear();
    UvDebugPrintf("%s", std::string(600, 'x').c_str());
    EXPECT_EQ(log, std::string(510, 'x') + '\n');
}

TEST(AllocationHooks, ServeTheFileLayerWhichSurvivesEveryFailure) {
    static int budget, live;
    static std::vector<std::size_t> alignments;
    gAllocator.SetHooks(
        nullptr,
        [](std::size_t alignment, std::size_t size) -> void* {
            if (budget-- <= 0) return nullptr;
            ++live;
            alignments.push_back(alignment);
            return std::malloc(size);
        },
        [](void* block) {
            --live;
            std::free(block);
        });
    EXPECT_EQ(gAllocator.Allocate(1), nullptr);

    for (int allowed = 0; budget = allowed, alignments.clear(), !UvFile_Init(); ++allowed) ASSERT_EQ(live, 0);
    EXPECT_THAT(alignments, testing::AllOf(testing::Each(testing::AnyOf(16, 64)), testing::Contains(64).Times(1)));
    UvFile_Term();
    EXPECT_EQ(live, 0);
    gAllocator.SetHooks(std::malloc, nullptr, std::free);
}

}  // namespace
