#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "physics/engine/test_world.h"

namespace {

struct TimedEvent : PhysEvent {
    void Fire(ZynEnvironment& environment) override { firedAt.push_back(environment.Time()); }
    std::vector<float> firedAt;
};

TEST(EventQueue, GivesOutEarliestKeysFirstAndNewestFirstAmongEqualOnes) {
    struct Entry {
        float key;
        PhysEvent* event;
        EventQueue::NodeIndex node;
    };
    TestRandom random(1);
    std::vector<TimedEvent> events(2000);
    std::vector<Entry> expected;
    EventQueue queue(16);
    for (TimedEvent& event : events) {
        const auto key = static_cast<float>(random.Below(300));
        expected.insert(std::ranges::lower_bound(expected, key, {}, &Entry::key),
                        {key, &event, queue.Insert(event, key)});
        if (random.Below(3) != 0) continue;
        const auto removed = expected.begin() + random.Below(static_cast<int>(expected.size()));
        queue.Remove(removed->node);
        expected.erase(removed);
    }

    ASSERT_EQ(queue.Count(), std::ssize(expected));
    for (const Entry& entry : expected) {
        ASSERT_EQ(queue.First(), entry.event);
        ASSERT_EQ(queue.Earliest(), entry.key);
        queue.Remove(queue.Head());
    }
    EXPECT_EQ(queue.First(), nullptr);
    EXPECT_EQ(queue.Earliest(), 1e10f);
}

TEST(Advance, StepsOnlyWhenAStepFallsDueAndNeverTwice) {
    ZynEnvironment env;
    const std::pair<float, int> kStepsAfter[] = {{0.0f, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 2}, {5.0f, 3}};
    for (const auto& [elapsed, steps] : kStepsAfter) {
        env.Advance(elapsed * kDt);
        EXPECT_FLOAT_EQ(env.World().SimTime(), static_cast<float>(steps) * kDt);
    }
    EXPECT_FLOAT_EQ(env.Time(), 2.5f * kDt);
    EXPECT_FLOAT_EQ(env.StepStart(), 2.0f * kDt);
}

TEST(Advance, TakesExactlyOneStepForEachCallOverTwoHours) {
    ZynEnvironment env;
    float simTime = 0.0f;
    for (int i = 0; i < 2 * 3600 * 33; ++i) {
        env.Advance(kDt);
        simTime += kDt;
        ASSERT_EQ(env.World().SimTime(), simTime) << "call " << i;
    }
}

TEST(EventScheduler, FiresAnotherEventAtItsTimeHoweverManyStepsComeFirst) {
    TestWorld world;
    TimedEvent event;
    world.env.Scheduler().Schedule(event, 0.95f);
    world.Step(31);
    EXPECT_TRUE(event.IsQueued());
    world.Step(10);
    ASSERT_EQ(event.firedAt.size(), 1u);
    EXPECT_NEAR(event.firedAt[0], 0.95f, 1e-5f);
}

TEST(EventScheduler, RunsThroughOneStepOfTheGivenLength) {
    ZynEnvironment env;
    TimedEvent within;
    env.Scheduler().Schedule(within, 0.1f);
    env.Scheduler().RunThrough(env, env.Scheduler().GetStepEvent(), 0.25f);
    EXPECT_EQ(env.World().SimTime(), 0.25f);
    EXPECT_EQ(env.Time(), 0.25f);
    EXPECT_EQ(within.firedAt, std::vector{0.1f});
}

TEST(PhysProfiler, TimesThePhasesOfTheLatestStepWithinTheWhole) {
    TestWorld world;
    world.env.AttachProfiler(std::make_unique<PhysProfiler>());
    world.AddFloor();
    PhysObject& cube = world.AddCube({0, -0.49f, 0});
    world.Step();
    const PhysProfiler& profiler = *world.env.Profiler();
    EXPECT_GT(profiler.Elapsed(PhysTimer::ConvexFacePairs).count(), 0);
    EXPECT_GT(profiler.Elapsed(PhysTimer::LcpSolve).count(), 0);
    EXPECT_GE(profiler.Elapsed(PhysTimer::Step),
              profiler.Elapsed(PhysTimer::Collision) + profiler.Elapsed(PhysTimer::BodyStep));

    world.Destroy(cube);
    world.Step();
    EXPECT_EQ(profiler.Elapsed(PhysTimer::LcpSolve).count(), 0);
}

}  // namespace
