#include <deque>

#include "renderer/post/frame_sync_query.h"
#include "support/renderer/renderer_fixture.h"
#include "support/wait.h"

namespace {

using enum gfx::FenceStatus;

class ScriptedFence final : public gfx::Fence {
public:
    explicit ScriptedFence(std::deque<gfx::FenceStatus> answers) : answers_(std::move(answers)) {}

    gfx::FenceStatus Poll() override {
        const gfx::FenceStatus answer = answers_.at(0);
        answers_.pop_front();
        return answer;
    }

private:
    std::deque<gfx::FenceStatus> answers_;
};

class FramePacing : public test::RendererTest {
protected:
    /// One letter for each turn of the frame loop: Drawn and shown, drawn and Held, Skipped, skipped but Presented.
    std::string RunLoop(int turns, const std::deque<gfx::FenceStatus>& answersForEachFrame) {
        std::string story;
        for (int turn = 0; turn < turns; ++turn) {
            const bool draws = !pacing.IsWaiting();
            if (draws) pacing.Issue(std::make_unique<ScriptedFence>(answersForEachFrame));
            const std::uint64_t before = Presents();
            pacing.Wait(0.01f);
            story += (draws ? "HD" : "SP")[Presents() - before];
        }
        return story;
    }

    std::uint64_t Presents() const { return device.GetStatistics().presents; }

    FrameSyncQuery pacing;
};

TEST_F(FramePacing, SkipsDrawsUntilTheCardIsDoneAndDropsAFrameThatFails) {
    EXPECT_EQ(RunLoop(3, {Reached}), "DDD");
    EXPECT_EQ(RunLoop(6, {Pending, Pending, Reached}), "HSPHSP");
    EXPECT_EQ(RunLoop(4, {Pending, Failed}), "HSHS");
}

TEST_F(FramePacing, PresentsAWaitingFrameBeforeAResetAndAFrameWithoutAFenceAtOnce) {
    RunLoop(1, {Pending});
    pacing.Destroy();
    EXPECT_EQ(Presents(), 1u);
    EXPECT_FALSE(pacing.IsWaiting());

    pacing.Issue(nullptr);
    pacing.Wait(0);
    EXPECT_EQ(Presents(), 2u);
}

TEST_F(FramePacing, ShowsTheFrameOnceTheRealDeviceHasFinishedIt) {
    device.Clear({.color = 0xFF336699});
    pacing.Issue();
    ASSERT_TRUE(WaitUntil([this] {
        pacing.Wait(0);
        return !pacing.IsWaiting();
    }));
    EXPECT_EQ(offscreen.Shown().ArgbAt(5, 5), 0xFF336699);
}

}  // namespace
