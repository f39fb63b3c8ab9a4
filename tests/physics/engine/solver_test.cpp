#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/joints/contact_joint.h"
#include "physics/engine/solver/dense_kernels.h"
#include "physics/engine/solver/island_stepper.h"
#include "physics/engine/solver/lcp.h"
#include "physics/engine/test_world.h"
#include "physics/surface/phys_log.h"

namespace {

struct Lcp {
    explicit Lcp(int size)
        : n(size),
          a(n * PaddedStride(n), std::nanf("")),
          b(n),
          lo(n, -kPhysInfinity),
          hi(n, kPhysInfinity),
          findex(n, kNoFrictionIndex),
          x(n),
          w(n) {}

    float& A(int i, int j) { return a[std::max(i, j) * PaddedStride(n) + std::min(i, j)]; }

    void Solve(int nub) {
        ScratchAlloc scratch;
        scratch.Init();
        Lcp used = *this;
        SolveLcp(scratch, {n, nub, used.a.data(), used.b.data(), x.data(), w.data(), used.lo.data(), used.hi.data(),
                           used.findex.data()});
    }

    int n;
    std::vector<float> a, b, lo, hi;
    std::vector<int> findex;
    std::vector<float> x, w;
};

Lcp RandomLcp(TestRandom& random, int n, int nub) {
    std::vector<float> root(n * n);
    for (float& value : root) value = random.Between(-1, 1);
    Lcp lcp(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) lcp.A(i, j) = DotProduct(&root[i * n], &root[j * n], n) + (i == j ? 0.5f : 0.0f);
        lcp.b[i] = random.Between(-5, 5);
        if (i < nub) continue;
        const float lows[] = {-kPhysInfinity, 0, -random.Between(0.01f, 1)};
        const float highs[] = {kPhysInfinity, 0, random.Between(0.01f, 1)};
        lcp.lo[i] = lows[random.Below(3)];
        lcp.hi[i] = highs[random.Below(3)];
    }
    return lcp;
}

TEST(SolveLcp, MeetsTheEquationsAndComplementarityOfRandomProblems) {
    TestRandom random(4);
    for (int round = 0; round < 5 * 72; ++round) {
        const int n = round % 72 + 1;
        const int nub = round < 72 ? n : random.Below(n / 2 + 1);
        Lcp lcp = RandomLcp(random, n, nub);
        lcp.Solve(nub);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " row " << i);
            double ax = 0;
            for (int j = 0; j < n; ++j) ax += double{lcp.A(i, j)} * lcp.x[j];
            ASSERT_NEAR(ax, lcp.b[i] + lcp.w[i], 5e-3);
            ASSERT_TRUE(lcp.lo[i] <= lcp.x[i] && lcp.x[i] <= lcp.hi[i]);
            ASSERT_TRUE(lcp.w[i] <= 0 || lcp.x[i] == lcp.lo[i]);
            ASSERT_TRUE(lcp.w[i] >= 0 || lcp.x[i] == lcp.hi[i]);
        }
    }
}

TEST(SolveLcp, BoundsFrictionRowsByTheForceOfTheRowsThatTheyName) {
    Lcp lcp(4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j <= i; ++j) lcp.A(i, j) = i == j ? 1.0f : 0.0f;
    }
    lcp.b = {-9, 4, 9, -4};
    lcp.lo = {-0.5f, 0, -kPhysInfinity, 0};
    lcp.hi = {0.5f, kPhysInfinity, kPhysInfinity, kPhysInfinity};
    lcp.findex = {1, kNoFrictionIndex, 3, kNoFrictionIndex};
    lcp.Solve(0);
    EXPECT_EQ(lcp.x, (std::vector<float>{-2, 4, 0, 0}));
}

TEST(SolveLcp, ReportsAProblemWithNoWayForwardAndLeavesTheRestAtZero) {
    struct Sink : PhysLogSink {
        bool Accepts(PhysLogLevel) const override { return true; }
        void Write(PhysLogLevel, std::string_view, std::string_view message) override { text += message; }
        std::string text;
    };
    for (const auto& [diagonal, step] : {std::pair{-2.0f, "-5.0000e-01"}, {0.0f, "inf"}}) {
        Lcp lcp(3);
        lcp.A(1, 0) = lcp.A(2, 0) = lcp.A(2, 1) = 0;
        lcp.A(0, 0) = lcp.A(2, 2) = 1;
        lcp.A(1, 1) = diagonal;
        lcp.b = {3, 1, 1};
        lcp.lo = {0, 0, 0};
        Sink sink;
        PhysLogSink* previous = SetPhysLogSink(&sink);
        lcp.Solve(0);
        SetPhysLogSink(previous);
        EXPECT_EQ(lcp.x, (std::vector<float>{3, 0, 0}));
        EXPECT_EQ(sink.text, std::string("LCP internal error, s <= 0 (s=") + step + ")");
    }
}

// A contact's rows: the normal force, then two friction forces, bounded by it or by bounds of their own. Their solves
// take a shortcut, which must give the very bits of the general pivoting on every course: parting, clamping, sliding,
// and those that it leaves to the pivoting.
TEST(SolveLcp, SolvesContactsBitForBitAsThePivotingDoes) {
    const auto bits = [](const std::vector<float>& values) {
        std::vector<std::uint32_t> words;
        for (const float value : values) words.push_back(std::bit_cast<std::uint32_t>(value));
        return words;
    };
    const float frictions[] = {0, 1e-30f, 0.05f, 0.3f, 1, 4, kPhysInfinity};
    const float forces[] = {0, -0.0f, 1e-3f, -1e-3f, 0.5f, -0.5f, 3, -3};
    TestRandom random(11);
    for (int round = 0; round < 20000; ++round) {
        SCOPED_TRACE(round);
        Lcp lcp = RandomLcp(random, 3, 3);
        if (round % 5 == 0) lcp.A(1, 0) = lcp.A(2, 0) = 0;
        if (round % 7 == 0) lcp.A(2, 1) = -lcp.A(2, 1);
        for (float& b : lcp.b) b = round % 3 == 0 ? forces[random.Below(8)] : random.Between(-3, 3);
        lcp.lo[0] = 0;
        for (int row = 1; row < 3; ++row) {
            lcp.hi[row] = frictions[random.Below(7)];
            lcp.lo[row] = -lcp.hi[row];
            lcp.findex[row] = round % 2 == 0 ? 0 : kNoFrictionIndex;
        }

        std::array<Lcp, 2> solved{lcp, lcp};
        ScratchAlloc scratch;
        scratch.Init();
        for (const bool shortcut : {true, false}) {
            Lcp& used = solved[shortcut];
            const LcpProblem problem{3,
                                     0,
                                     used.a.data(),
                                     used.b.data(),
                                     used.x.data(),
                                     used.w.data(),
                                     used.lo.data(),
                                     used.hi.data(),
                                     used.findex.data()};
            shortcut ? SolveLcp(scratch, problem) : SolveLcpByPivoting(scratch, problem);
        }
        EXPECT_EQ(bits(solved[1].x), bits(solved[0].x));
        EXPECT_EQ(bits(solved[1].w), bits(solved[0].w));
        EXPECT_EQ(bits(solved[1].lo), bits(solved[0].lo));
        EXPECT_EQ(bits(solved[1].hi), bits(solved[0].hi));
        EXPECT_EQ(bits(solved[1].b), bits(solved[0].b));
        EXPECT_EQ(solved[1].findex, solved[0].findex);
        if (HasFailure()) break;
    }
}

TEST(IslandStepper, Solves72RowsDirectlyAnd73IterativelyAndBothHoldAChain) {
    for (const int rows : {72, 73}) {
        SCOPED_TRACE(rows);
        TestWorld world;
        world.env.AttachProfiler(std::make_unique<PhysProfiler>());
        std::vector<ZynBody*> links;
        for (int i = 0; i < 24; ++i) {
            ZynBody& link = world.AddGhost({5, static_cast<float>(i) + 0.5f, 0});
            BallJoint* ball = world.env.CreateBall();
            ball->Attach(&link, links.empty() ? nullptr : links.back());
            ball->SetAnchor({5, static_cast<float>(i), 0});
            links.push_back(&link);
        }
        if (rows == 73) {
            // One row that never pushes: a contact without friction, far from touching.
            world.env.World().CreateContact(nullptr, {}, {{}, {1, 0, 0}, -100})->Attach(links[0], nullptr);
        }
        links.back()->SetLinearVel({2, 0, 0});
        world.Step();
        const bool direct = world.env.Profiler()->Elapsed(PhysTimer::RightHandSide).count() > 0;
        EXPECT_EQ(direct, rows == 72);

        world.Step(300);
        EXPECT_NEAR(links.back()->Pose().position.y, 23.5f, direct ? 0.01f : 0.5f);
    }
}

TEST(IslandStepper, BothWaysGiveAContactTheSameForces) {
    struct Case {
        float mu;
        Vec3 velocity;
        Vec3 force;
    };
    const Case kCases[] = {
        {8, {1, 1, 0}, {-8, -33, 0}}, {kPhysInfinity, {1, 1, 0}, {-33, -33, 0}}, {kPhysInfinity, {0, -1, 0}, {}}};
    for (const Case& test : kCases) {
        for (const bool direct : {true, false}) {
            TestWorld world;
            ZynBody& body = world.AddGhost({});
            body.SetLinearVel(test.velocity);
            world.env.World().CreateContact(nullptr, {.mu = test.mu}, {{}, {0, -1, 0}})->Attach(&body, nullptr);

            const ScratchAlloc::Scope level(world.env.Scratch());
            IslandStepper stepper(body.Island(), kDt, world.env.Scratch(), nullptr);
            ASSERT_EQ(stepper.CountRows(), 3);
            direct ? stepper.SolveDirect() : stepper.SolveIterative(32);
            EXPECT_LT(Length(body.GetForce() - test.force), 0.05f) << "mu " << test.mu << " direct " << direct;
        }
    }
}

}  // namespace
