#include "media/file/read_host.h"

#include <gmock/gmock.h>

#include <future>

#include "core/util/byte_reader.h"
#include "media/file/sema.h"
#include "support/wait.h"

namespace {

/// A disk that notes each chunk asked of it, and holds the first until it is opened.
struct GatedDisk {
    struct File final : UvChunkSource {
        File(GatedDisk& owner, char letter) : disk(owner), name(letter) {}

        std::int32_t ReadAt(std::uint32_t /*offset*/, std::span<std::uint8_t> chunk) override {
            disk.reading = true;
            EXPECT_TRUE(WaitUntil([&] { return disk.open.load(); }));
            disk.chunks.push_back(name + std::to_string(chunk.size()));
            std::ranges::fill(chunk, name);
            return static_cast<std::int32_t>(chunk.size());
        }

        GatedDisk& disk;
        char name;
        Bytes buffer = Bytes(150'000);
    };

    File a{*this, 'a'}, b{*this, 'b'}, c{*this, 'c'};
    std::atomic<bool> reading = false, open = false;
    std::vector<std::string> chunks;
};

class ReadHost : public testing::Test, protected GatedDisk {
protected:
    /// Leaves the worker in the middle of the first chunk of `a`.
    void SetUp() override {
        ASSERT_TRUE(host.Create(3));
        first = host.Queue(a, a.buffer, 0);
        ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
    }

    UvReadHost host;
    UvReadRequest* first = nullptr;
};

TEST_F(ReadHost, AlternatesTwoReadsByChunksWhileAThirdWaits) {
    host.Queue(b, b.buffer, 0);
    const UvReadRequest* third = host.Queue(c, std::span(c.buffer).first(7), 0);
    EXPECT_EQ(host.Queue(c, c.buffer, 0), nullptr);
    open = true;
    host.Wait(*third);

    EXPECT_THAT(chunks, testing::ElementsAre("a65536", "b65536", "a65536", "b65536", "a18928", "b18928", "c7"));
    EXPECT_EQ(first->Progress(), 150'000U);
    EXPECT_EQ(a.buffer, Bytes(150'000, 'a'));
}

TEST_F(ReadHost, ServesAHigherPriorityFirstAndWhole) {
    const UvReadRequest* low = host.Queue(b, std::span(b.buffer).first(7), 0);
    host.QueueByPriority(c, c.buffer, 0, 1);
    open = true;
    host.Wait(*low);
    host.Wait(*first);
    EXPECT_THAT(chunks, testing::ElementsAre("a65536", "c65536", "c65536", "c18928", "a65536", "b7", "a18928"));
}

TEST_F(ReadHost, LeavesTheBufferAloneOnceACancelHasReturned) {
    host.Cancel(*host.Queue(b, b.buffer, 0));
    auto cancel = std::async(std::launch::async, [&] { host.Cancel(*first); });
    EXPECT_EQ(cancel.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    open = true;
    cancel.get();
    const Bytes atCancel = a.buffer;

    host.Wait(*host.Queue(c, c.buffer, 0));
    EXPECT_EQ(a.buffer, atCancel);
    EXPECT_EQ(b.buffer, Bytes(150'000));
}

TEST(Sema, FailsItsWaitersWhenDestroyedAndIgnoresAStaleHolder) {
    ASema sema;
    EXPECT_FALSE(sema.Wait());

    auto stale = std::unique_ptr<ASema::Guard>(new ASema::Guard(sema.Create()));
    EXPECT_FALSE(sema.TryWait());
    auto waiter = std::async(std::launch::async, [&] { return static_cast<bool>(sema.Wait()); });
    sema.Destroy();
    EXPECT_FALSE(waiter.get());
    {
        const auto creator = sema.Create();
        stale.reset();
        EXPECT_FALSE(sema.TryWait());
    }
    EXPECT_TRUE(sema.TryWait());
}

}  // namespace
