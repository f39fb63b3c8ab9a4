#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <cstring>

#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/crowd.h"

namespace {

constexpr int kSteps = 10000;

/// What only one player's world has: a body on a controller, and a probe that looks around between the steps.
class Camera {
public:
    explicit Camera(TestWorld& world)
        : controller_(*world.env.CreateController3()), probe_(world.AddSphere({}, 2, false)) {
        controller_.Attach(&world.AddGhost({}));
        probe_.RemoveGeomsFromSpace();
    }

    std::size_t LookAround() {
        controller_.SetTargetPosition(random_.InCube(5));
        probe_.SetPosition(random_.InCube(5));
        probe_.AddGeomsToSpace();
        const std::size_t seen = probe_.CollectContacts().size();
        probe_.RemoveGeomsFromSpace();
        return seen;
    }

private:
    TestRandom random_{8};
    PoseController& controller_;
    PhysObject& probe_;
};

/// While it lasts, every block of the pool starts out full of NaNs.
class PoisonedPool {
public:
    PoisonedPool() {
        PhysPool::SetAllocHook([](std::size_t size, PoolTag) { return std::memset(std::malloc(size), 0xFF, size); });
    }
    ~PoisonedPool() { PhysPool::SetAllocHook(nullptr); }
};

void PoisonScratch(ScratchAlloc& scratch) {
    constexpr std::size_t kBytes = 1 << 18;
    const ScratchAlloc::Scope level(scratch);
    std::memset(scratch.Alloc(kBytes), 0xFF, kBytes);
}

TEST(Lockstep, TwoWorldsStayEqualWhateverOnlyOneOfThemGoesThrough) {
    TestWorld plain;
    Crowd plainCrowd(plain, 4, Crowd::Figures::Limp, 50, 2.0f);

    const PoisonedPool poison;
    TestWorld local;
    Camera camera(local);
    Crowd localCrowd(local, 4, Crowd::Figures::Limp, 50, 2.0f);

    std::size_t seen = 0;
    for (int step = 0; step < kSteps; ++step) {
        if (step % 100 == 0) {
            plainCrowd.Stir();
            localCrowd.Stir();
        }
        if (step % 1000 == 10) {
            local.AddGhost({}).Owner()->Freeze();
            plain.env.Rebuild();
            local.env.Rebuild();
        }
        plainCrowd.Shift();
        plain.Step();

        // The game moves bodies after the camera has looked: the look must not change the order the step meets them in.
        seen += camera.LookAround();
        localCrowd.Shift();
        PoisonScratch(local.env.Scratch());
        std::fesetround(FE_UPWARD);
        local.Step();
        std::fesetround(FE_TONEAREST);
        ASSERT_EQ(plainCrowd.StateHash(), localCrowd.StateHash()) << "step " << step;
    }

    EXPECT_GT(seen, 1000u);
    for (const ZynBody* body : plainCrowd.Bodies()) {
        EXPECT_LT(body->Pose().position.y, 0.0f);
        EXPECT_LT(Length(body->Pose().position), 30.0f);
    }
    // For comparing compilers and machines: --gtest_output=xml shows it.
    RecordProperty("state_hash", testing::PrintToString(plainCrowd.StateHash()));
}

/// The arena of the step benchmark, stirred now and then. Its hashes are those it has always stepped to: any change
/// to the arithmetic of a step, or to its order, shows here before it splits the players' worlds.
struct ArenaCase {
    Crowd::Figures figures;
    std::uint64_t hashAfterSettling;
    std::uint64_t hashAtEnd;
};

class PinnedArena : public testing::TestWithParam<ArenaCase> {};

TEST_P(PinnedArena, StepsToTheSameBitsAsBefore) {
    TestWorld world;
    Crowd crowd(world, 18, GetParam().figures, 50, 4.0f);
    const auto steps = [&](int count) {
        for (int step = 0; step < count; ++step) {
            if (step % 100 == 50) crowd.Stir();
            crowd.KeepAwake();
            world.Step();
        }
    };
    steps(150);
    EXPECT_EQ(crowd.StateHash(), GetParam().hashAfterSettling);
    steps(450);
    EXPECT_EQ(crowd.StateHash(), GetParam().hashAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Lockstep, PinnedArena,
                         testing::Values(ArenaCase{Crowd::Figures::Limp, 14317100034170092911u, 17417696800539372913u},
                                         ArenaCase{Crowd::Figures::Posed, 4280751403610196124u, 238162283189918871u}),
                         [](const testing::TestParamInfo<ArenaCase>& param) {
                             return param.param.figures == Crowd::Figures::Limp ? "Lying" : "Standing";
                         });

}  // namespace
