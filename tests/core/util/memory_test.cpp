#include <gmock/gmock.h>

#include "core/util/array_base.h"
#include "core/util/byte_writer.h"
#include "core/util/scratch_alloc.h"

namespace {

using testing::ElementsAre;

class Pool : public testing::Test {
protected:
    Pool() {
        PhysPool::SetAllocHook([](std::size_t size, PoolTag tag) {
            tags.push_back(tag);
            ++liveBlocks;
            return std::malloc(size);
        });
        PhysPool::SetFreeHook([](void* block) {
            --liveBlocks;
            std::free(block);
        });
    }
    ~Pool() override {
        EXPECT_EQ(liveBlocks, 0);
        PhysPool::SetAllocHook(nullptr);
        PhysPool::SetFreeHook(nullptr);
        tags.clear();
    }

    static inline std::vector<PoolTag> tags;
    static inline int liveBlocks = 0;
};

TEST_F(Pool, ArrayGrowsToPowersOfTwoAndRemovesTheLastOccurrence) {
    ArrayBase<int> array;
    array.PushBack(7);
    array.SetSize(5);
    EXPECT_EQ(array.Capacity(), 8);
    array[2] = 7;
    array[3] = 9;
    array.SetSize(-1);
    EXPECT_TRUE(array.Remove(7));
    EXPECT_FALSE(array.Remove(8));
    EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(7, 0, 9, 0));

    array.Clear();
    array.SetSize(8);
    EXPECT_THAT(tags, ElementsAre(PoolTag::Array, PoolTag::Array));
}

TEST_F(Pool, ScratchReusesItsLevelsAndKeepsOnlyTheFirstBlock) {
    ScratchAlloc scratch;
    scratch.Init();
    void* first = nullptr;
    {
        const ScratchAlloc::Scope outer(scratch);
        first = scratch.Alloc(1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 32, 0U);
        scratch.Push();
        void* inner = scratch.Alloc(100);
        EXPECT_EQ(inner, static_cast<char*>(first) + 32);
        scratch.Pop();
        EXPECT_EQ(scratch.Alloc(8), inner);
        EXPECT_EQ(liveBlocks, 1);

        const auto large = scratch.AllocArray<char>(3'000'000);
        const auto next = scratch.AllocArray<char>(64);
        EXPECT_TRUE(next.data() >= large.data() + large.size() || next.data() + next.size() <= large.data());
        EXPECT_GT(liveBlocks, 1);
    }
    EXPECT_EQ(liveBlocks, 1);
    const ScratchAlloc::Scope again(scratch);
    EXPECT_EQ(scratch.Alloc(1), first);
}

TEST(ByteStreams, AreLittleEndianAndAReaderFailsForGood) {
    ByteWriter out;
    out.U8(1);
    out.I16(-2);
    out.F32(1.0f);
    out.FixedString("ab", 3);
    out.AlignTo(4);
    out.WriteAt(0, std::uint8_t{9});
    const Bytes bytes = out.Finish();
    EXPECT_THAT(bytes, ElementsAre(9, 0xFE, 0xFF, 0, 0, 0x80, 0x3F, 'a', 'b', 0, 0, 0));

    ByteReader in(bytes);
    in.Skip(1);
    EXPECT_EQ(in.I16(), -2);
    EXPECT_EQ(in.F32(), 1.0f);
    EXPECT_EQ(in.CString(), "ab");
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.ReadArray<double>(std::size_t{1} << 61).empty());
    in.Seek(0);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.Ok());
    EXPECT_FALSE(FitsIn(~0ULL, 2, 10));
}

}  // namespace
