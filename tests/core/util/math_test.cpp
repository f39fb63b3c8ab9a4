#include "core/util/math.h"

#include <gmock/gmock.h>

#include <thread>

#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "core/util/random.h"
#include "support/fatal_stop_log.h"

namespace {

using testing::FloatNear;
using testing::Pointwise;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(Length(actual - expected), 1e-5f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST(RandomTable, HoldsTheDrawsFromSeedTwoAndTheThreadGoesOnAfterThem) {
    InitRandomTable();
    const int first[] = {45, 29216, 24198, 17795, 29484};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetRandomFromTable(1024 + i), first[i]);
    EXPECT_EQ(GetRandomFromTable(-1), 2853);
    int sum = 0;
    for (int i = 0; i < 1024; ++i) sum += GetRandomFromTable(i);
    EXPECT_EQ(sum, 16533230);

    std::thread([] { EXPECT_EQ(Rand(), 41); }).join();
    EXPECT_EQ(Rand(), 13003);
}

TEST(DetMath, StaysWithinOneUlpOfTheTrueValue) {
    struct Case {
        const char* name;
        float (*ours)(float);
        double (*exact)(double);
        float from, to;
    };
    const Case cases[] = {
        {"sin", det::Sin, std::sin, -2000, 2000},
        {"cos", det::Cos, std::cos, -7, 7},
        {"tan", det::Tan, std::tan, -4, 4},
        {"asin", det::Asin, std::asin, -1, 1},
        {"acos", det::Acos, std::acos, -1, 1},
        {"atan", det::Atan, std::atan, -50, 50},
        {"exp", det::Exp, std::exp, -80, 80},
        {"log", det::Log, std::log, 1e-3f, 1e3f},
        {"atan2", [](float y) { return det::Atan2(y, -0.75f); }, [](double y) { return std::atan2(y, -0.75); }, -9, 9},
        {"pow", [](float e) { return det::Pow(0.75f, e); }, [](double e) { return std::pow(0.75, e); }, -20, 20},
    };
    constexpr int kSteps = 20000;
    for (const Case& c : cases) {
        for (int i = 0; i <= kSteps; ++i) {
            const float x = std::lerp(c.from, c.to, static_cast<float>(i) / kSteps);
            const double exact = c.exact(x);
            ASSERT_NEAR(c.ours(x), exact, std::abs(exact) * 0x1p-23) << c.name << " " << x;
        }
    }
    EXPECT_EQ(det::Atan2(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(det::Pow(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(det::Pow(0.0f, 0.5f), 0.0f);
    EXPECT_TRUE(std::isnan(det::Acos(1.0001f)));
    EXPECT_LE(std::abs(det::Sin(1e30f)), 1.0f);
}

TEST(Mat4, RotationsAreLeftHandedAndApplyInTheirOwnOrders) {
    Mat4 m = Mat4::RotationX(kHalfPi);
    Mat4Multiply(m, m, Mat4::RotationY(kHalfPi));  // About Y first: +x to -z, then -z to +y.
    ExpectNear(TransformPoint({1, 0, 0}, m), {0, 1, 0});

    Mat4RotateEuler(m, Mat4::Identity(), {kHalfPi, kHalfPi, kHalfPi});
    ExpectNear(TransformPoint({1, 0, 0}, m), {0, 0, 1});

    const float quarterTurn = 90 * kPi / 3.14f;
    MatrixRotationEulerDeg(m, {quarterTurn, quarterTurn, quarterTurn});
    ExpectNear(TransformPoint({1, 0, 0}, m), {1, 0, 0});
}

TEST(Mat4, InversesUndoTheirMatrices) {
    const Mat4 rigid = Mat4::RotationZ(0.4f) * Mat4::RotationX(-2.0f) * Mat4::Translation({1, 2, 3});
    EXPECT_THAT((rigid * InverseRigid(rigid)).Flat(), Pointwise(FloatNear(1e-6f), Mat4::Identity().Flat()));

    const Mat4 needsPivoting{{{0, 2, 0, 1}, {0, 0, 0, 5}, {3, 1, 4, 0}, {1, 0, 0.5f, 2}}};
    for (const Mat4& m : {rigid, needsPivoting, needsPivoting * rigid}) {
        EXPECT_THAT((m * Inverse(m)).Flat(), Pointwise(FloatNear(1e-5f), Mat4::Identity().Flat()));
    }
}

TEST(Vec3, DegenerateInputLeavesTheDestinationAlone) {
    const FatalStopLog log;
    Vec3 v{1, 2, 3};
    Vec3Normalize(v, {});
    EXPECT_FALSE(TransformCoordChecked(v, {4, 5, 6}, Mat4{}));
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
    EXPECT_THAT(log.Messages(), testing::ElementsAre("ゼロ距離エラー"));

    Vec3Clamp(v, {NAN, 0.5f, 7}, 0, 1);
    EXPECT_EQ(v, (Vec3{0, 0.5f, 1}));
}

TEST(Angles, WrapByOneCorrection) {
    const std::pair<float, float> degrees[] = {{360, 0}, {180, 180}, {-180, -180}, {-190, 170}, {540.5f, -179.5f}};
    for (const auto& [given, wrapped] : degrees) EXPECT_EQ(WrapAngleDeg(given), wrapped);
    EXPECT_FLOAT_EQ(WrapAngleRad(10.0f), 3.7168147f);
    EXPECT_EQ(OppositeAngleRad(0.0f), -3.1415925f);

    Mat3 rotation;
    MatrixTranspose3(Mat4::RotationY(0.5f), rotation);
    EXPECT_FLOAT_EQ(MatrixYawAngle(rotation), 0.5f);
    ExpectNear(FacingVectorY(rotation, 2.0f), {-2 * std::sin(0.5f), 0, -2 * std::cos(0.5f)});
}

TEST(GroundPlane, LinesCrossInEveryPairOfForms) {
    const Point2 crossing{2, 3};
    const Point2 directions[] = {{1, 0}, {1, 0.5f}, {1, -1}, {0.25f, 1}, {0, 1}};
    for (const Point2& d : directions) {
        for (const Point2& e : directions) {
            if (d == e) continue;
            const auto at = [&](Point2 along, float t) {
                return Point2{crossing.x + along.x * t, crossing.y + along.y * t};
            };
            const auto found = IntersectLines2D(at(d, 1), at(d, 3), at(e, -2), at(e, 4));
            ASSERT_TRUE(found);
            ExpectNear({found->x, found->y}, {crossing.x, crossing.y});
        }
    }
    EXPECT_EQ(IntersectLines2D({0, 0.25f}, {1, 0.75f}, {0, 0.75f}, {1, 1.25f}), (Point2{0, 0.75f}));
    EXPECT_FALSE(IntersectLines2D({0, 0.25f}, {1, 0.75f}, {0, 1.25f}, {1, 1.75f}));
}

TEST(GroundPlane, AimPointIsAsFarFromBothAndCylinderHasFlatEnds) {
    float weight = 0;
    const auto aim = SolveAim({0, 0}, {0, 1}, {2, 2}, &weight);
    ASSERT_TRUE(aim);
    ExpectNear({aim->x, aim->y, weight}, {0, 2, 0.5f});
    EXPECT_FALSE(SolveAim({0, 0}, {0, -1}, {2, 2}));

    const Vec3 a{1, 1, 1}, b{4, 5, 13};
    EXPECT_TRUE(PointInSegmentCylinder(a, b, 1, {2.5f + 0.72f, 3 - 0.54f, 7}));
    EXPECT_FALSE(PointInSegmentCylinder(a, b, 1, {2.5f + 0.88f, 3 - 0.66f, 7}));
    EXPECT_FALSE(PointInSegmentCylinder(a, b, 1, b + (b - a) * 0.01f));
    EXPECT_FALSE(PointInSegmentCylinder(a, a, 1, a));
}

}  // namespace
