#include <gmock/gmock.h>

#include <atomic>

#include "game/messages/game_messages.h"
#include "game/world/net_frame.h"
#include "game/world/receive_queue.h"
#include "game/world/world_time_manager.h"
#include "support/fatal_stop_log.h"
#include "support/wait.h"

namespace {

using testing::ElementsAre;

TEST(WorldTime, CatchesUpFasterTheFurtherItLags) {
    const struct {
        double lag;
        float stretch;
        double rate;
    } cases[] = {{0.01, 1, 1.0}, {0.15915, 1, 1.4}, {0.5, 1, 1.8}, {0.06, 4, 1.0}, {0.6363, 4, 1.4}, {1.3, 4, 1.8}};
    for (const auto& [lag, stretch, rate] : cases) {
        WorldTimeManager time;
        time.SetTarget(lag, stretch);
        time.Advance(0.001f);
        EXPECT_NEAR(time.GetTime() / 0.001, rate, 0.001) << lag;
    }
}

TEST(WorldTime, NeverPassesTheHostsTimeNorGoesBackUnnoticed) {
    const FatalStopLog stops;
    WorldTimeManager time;
    time.Advance(1.0f);
    EXPECT_EQ(time.GetTime(), 0.0);

    time.SetTarget(0.5, 1.0f);
    time.Advance(1.0f);
    EXPECT_EQ(time.GetTime(), 0.5);
    EXPECT_TRUE(stops.Empty());

    time.SetTarget(0.25, 1.0f);
    EXPECT_EQ(time.GetTime(), 0.25);
    EXPECT_THAT(stops.Messages(), ElementsAre("巻き戻りの可能性。バグ？"));
}

TEST(WorldTime, RunsFreelyForASinglePlayer) {
    CreateNetFrame({.standalone = true});
    WorldTimeManager time;
    time.SetTarget(0.0, 1.0f);
    time.Advance(2.0f);
    EXPECT_EQ(time.GetTime(), 2.0);
    time.Reset();
    time.Advance(2.0f);
    EXPECT_EQ(time.GetTime(), 0.0);
    DestroyNetFrame();
}

bool Push(ReceiveQueue& queue, double stamp, int id) {
    parser_EXIT_ZYN_OBJECT message;
    message.build({.stamp = stamp}, ObjectKey{ID_KEY_DOLL, id});
    return queue.Push(message);
}

std::vector<int> Drain(auto take) {
    std::vector<int> ids;
    while (const ReceiveQueue::Message message = take()) ids.push_back(message->read<ObjectKey>().id);
    return ids;
}

TEST(ReceiveQueue, OrdersByStampAndThenByArrival) {
    ReceiveQueue queue;
    int id = 0;
    for (const double stamp : {2.0, kUnstamped, 2.0, 1.0, std::nan(""), 3.0, kUnstamped, 2.0}) Push(queue, stamp, ++id);

    EXPECT_EQ(queue.CountStampedBefore(3.0), 4U);
    EXPECT_THAT(Drain([&] { return queue.TakeStampedBefore(3.0); }), ElementsAre(4, 1, 3, 8));
    EXPECT_THAT(Drain([&] { return queue.TakeUnstamped(); }), ElementsAre(2, 7));
    EXPECT_THAT(Drain([&] { return queue.TakeStampedBefore(3.0001); }), ElementsAre(6));
}

TEST(ReceiveQueue, HoldsFiveThousandMessages) {
    ReceiveQueue queue;
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(Push(queue, i % 2 == 0 ? kUnstamped : 1.0, i));
    EXPECT_FALSE(Push(queue, 1.0, 0));
    queue.Clear();
    EXPECT_TRUE(Push(queue, 1.0, 0));
}

TEST(HostLock, ItsHolderCanTakeItAgainAndStopAThreadThatWaitsForIt) {
    HostLock lock;
    std::atomic<int> turns = 0;
    std::jthread host([&](const std::stop_token& stop) {
        while (!stop.stop_requested() && lock.LockUnlessStopped(stop)) {
            ++turns;
            lock.unlock();
        }
    });
    ASSERT_TRUE(WaitUntil([&] { return turns > 0; }));

    const std::scoped_lock outer(lock);
    const int turnsBefore = turns;
    { const std::scoped_lock inner(lock); }
    host = {};
    EXPECT_EQ(turns, turnsBefore);
}

}  // namespace
