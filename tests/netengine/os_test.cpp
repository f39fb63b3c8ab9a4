#include <gtest/gtest.h>

#include <atomic>

#include "netengine/os/clock.h"
#include "netengine/os/mutex.h"
#include "netengine/os/thread.h"
#include "platform/os/clock.h"
#include "support/wait.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

/// The error number of a call, checked against its result.
int ErrorOf(int (*operation)(mutex*, int*), mutex* lock) {
    int error = -1;
    const int outcome = operation(lock, &error);
    EXPECT_EQ(outcome, error == 0 ? 0 : -1);
    return error;
}

TEST(Mutex, ReportsMisuseAndNeverNests) {
    mutex lock;
    EXPECT_EQ(ErrorOf(mutex_init, nullptr), 22);
    EXPECT_EQ(ErrorOf(mutex_unlock, &lock), 1);
    EXPECT_EQ(ErrorOf(mutex_lock, &lock), 0);
    EXPECT_EQ(ErrorOf(mutex_lock, &lock), 36);
    std::jthread([&] { EXPECT_EQ(ErrorOf(mutex_unlock, &lock), 1); }).join();
    EXPECT_EQ(ErrorOf(mutex_unlock, &lock), 0);
    std::jthread([&] { EXPECT_EQ(ErrorOf(mutex_lock, &lock), 0); }).join();
    EXPECT_EQ(ErrorOf(mutex_destroy, &lock), 16);
}

TEST(Thread, JoinableThreadsShareAMutexAndReturnTheirExitCodes) {
    struct Counter {
        mutex lock;
        int count = 0;
    } counter;
    const thread_procedure add = [](void* shared) -> std::uint32_t {
        for (int i = 0; i < 20000; ++i) {
            const scoped_lock hold(static_cast<Counter*>(shared)->lock);
            ++static_cast<Counter*>(shared)->count;
        }
        return 7;
    };
    thread_handle threads[3];
    for (auto& thread : threads) ASSERT_EQ(thread_create(add, &counter, true, thread), 0);
    for (const auto thread : threads) {
        std::uint32_t exitCode = 0;
        EXPECT_EQ(thread_join(thread, &exitCode), 0);
        EXPECT_EQ(exitCode, 7u);
    }
    EXPECT_EQ(counter.count, 60000);
}

TEST(Thread, ADetachedThreadRunsAndCannotBeJoined) {
    static std::atomic<bool> ran;
    thread_handle thread{};
    ASSERT_EQ(thread_create([](void*) -> std::uint32_t { return ran = true; }, nullptr, false, thread), 0);
    EXPECT_EQ(thread, thread_handle::none);
    EXPECT_EQ(thread_join(thread), -1);
    EXPECT_TRUE(WaitUntil([] { return ran.load(); }));
}

TEST(EngineClock, FollowsTheMonotonicClockAndNeverStepsBack) {
    const auto read = [] {
        time_value value;
        get_time_of_day(&value);
        EXPECT_LT(value.microseconds, 1000000u);
        return 1s * value.seconds + 1us * value.microseconds;
    };
    std::optional<platform::ManualClock> clock(std::in_place);
    const auto start = read();
    clock->Advance(2999999us);
    EXPECT_EQ(read() - start, 2999999us);
    clock.reset();
    EXPECT_GE(read() - start, 2999999us);
}

}  // namespace
}  // namespace orv
