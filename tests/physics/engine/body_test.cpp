#include <cmath>

#include "core/util/geometry.h"
#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/controllers/gravity_controller.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/controllers/spin_controller.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/test_world.h"
#include "physics/engine/vector_matchers.h"

namespace {

using testing::ElementsAre;

BallJoint* Link(TestWorld& world, ZynBody& a, ZynBody& b) {
    BallJoint* joint = world.env.CreateBall();
    joint->Attach(&a, &b);
    joint->SetAnchor(a.Pose().position);
    return joint;
}

TEST(Rotation, QuaternionsAndMatricesDescribeTheSameTurns) {
    EXPECT_THAT(QuatToMatrix(Turn({0, 0, 1}, kPi / 2)) * kUnitAxes[0], IsNear({0, 1, 0}));
    TestRandom random(2);
    for (int i = 0; i < 200; ++i) {
        const PhysQuat a = random.Orientation();
        const PhysQuat b = random.Orientation();
        const Vec3 v = Normalized(random.InCube(1));
        EXPECT_NEAR(std::abs(QuatDot(MatrixToQuat(QuatToMatrix(a)), a)), 1.0f, 1e-5f);
        EXPECT_THAT(QuatToMatrix(QuatMultiplyConjA(a, b)) * v,
                    IsNear(Mat3MultiplyTransposed(QuatToMatrix(a), QuatToMatrix(b)) * v));
        EXPECT_THAT(Cross(PlaneSpace(v).p, PlaneSpace(v).q), IsNear(v));
    }
}

TEST(Rotation, SlerpTurnsEvenlyTheShorterWay) {
    const Vec3 axis{1, 2, 3};
    for (const float angle : {0.01f, 2.0f}) {
        const PhysQuat theLongWay = Turn(axis, angle - 2 * kPi);
        EXPECT_THAT(QuatSlerp({}, theLongWay, 0.25f).Vector(), IsNear(Turn(axis, 0.25f * angle).Vector(), 1e-5f));
    }
}

TEST(Rotation, DegenerateInputGivesNumbers) {
    EXPECT_EQ(QuatNormalize({0, 0, 0, 0}), PhysQuat{});
    EXPECT_THAT(QuatToSmallAngles({0, 1.0000001f, 0, 0}), IsNear({kPi, 0, 0}));
}

TEST(Body, FallsLosingOnePercentOfItsSpeedInEachStep) {
    TestWorld world;
    const ZynBody& body = world.AddGhost({5, 0, 0});
    world.Step(33);
    double speed = 0;
    double drop = 0;
    for (int step = 1; step <= 33; ++step) {
        speed += 9.81 / 33;
        drop += speed / 33;
        speed *= step == 2 ? 0.89 : 0.99;  // The first step moves it so little that it counts as settling.
    }
    EXPECT_NEAR(body.NextPose().position.y, drop, 1e-4);
    EXPECT_NEAR(body.LinearVel().y, speed, 1e-4);
    world.Step(1500);
    EXPECT_NEAR(body.LinearVel().y, 29.43f, 1e-2f);
}

TEST(Body, TakesForcesInWorldAxesAndKeepsTorqueInItsOwn) {
    TestWorld world(0);
    ZynBody& body = world.AddGhost({5, 0, 0}, Turn({0, 0, 1}, kPi / 2));
    body.AddForceAtPos({0, 0, 2}, {5, 1, 0});
    body.AddImpulse({1, 0, 0});
    EXPECT_THAT(body.GetForce(), IsNear({33, 0, 2}));
    EXPECT_THAT(body.GetTorque(), IsNear({0, -2, 0}));

    body.DampOnce();
    world.Step();
    EXPECT_THAT(body.GetPointVel({5, 1, 0}), IsNear(Vec3{1, 0, 4 * kDt} * 0.89f));
    EXPECT_EQ(body.GetForce(), Vec3{});
}

TEST(Body, IgnoresAMassOrInertiaThatWouldMakeItsPoseNaN) {
    TestWorld world;
    PhysObject& flat = world.AddBox({5, 0, 0}, {0, 0, 0});
    for (const float mass : {2.0f, 0.0f, -1.0f, kPhysInfinity, std::nanf("")}) flat.SetMass(mass);
    world.Step(3);
    EXPECT_EQ(flat.Body()->Mass(), 2.0f);
    EXPECT_THAT(flat.Body()->InvInertia(), IsNear({1, 1, 1}));
    EXPECT_THAT(flat.Body()->AngularVel(), IsNear({}));
}

TEST(Body, ThatTremblesInPlaceSleepsAfterASecond) {
    TestWorld world(0);
    ZynBody& body = world.AddGhost({5, 0, 0});
    int steps = 0;
    for (; !body.IsDisabled() && steps < 100; ++steps) {
        body.SetLinearVel({steps % 2 ? 1.0f : -1.0f, 0, 0});
        world.Step();
    }
    EXPECT_NEAR(steps, 35, 1);
}

TEST(PhysObject, MultipliesBaseInertiaByScaleAndMass) {
    TestWorld world;
    PhysObject& sphere = world.AddSphere({}, 1.0f);
    sphere.SetMass(2);
    EXPECT_FLOAT_EQ(sphere.Body()->Inertia().x, 3.3510323f);
    sphere.SetScale({2, 9, 9});
    sphere.SetInertiaScale({1, 1, 0.5f});
    EXPECT_THAT(sphere.Body()->Inertia(), IsNear(Vec3{32, 32, 16} * 3.3510323f, 1e-3f));
    EXPECT_THAT(world.AddBox({}, {1, 2, 3}).Body()->Inertia(), IsNear({6.5f, 5, 2.5f}));
}

TEST(PhysObject, MeasuresItsRadiusOverOffsetAndScaledGeoms) {
    TestWorld world;
    PhysObject& pair = world.AddConvex({}, BoxSurface({1, 2, 2}, {{0, 0, 0}, {4, 0, 0}}));
    EXPECT_FLOAT_EQ(pair.GetBoundingRadius(), 7);
    pair.SetScale({2, 2, 2});
    EXPECT_FLOAT_EQ(pair.GetBoundingRadius(), 14);
    EXPECT_EQ(world.AddBox({}, {1, 1, 1}).GetBoundingRadius(), 0);
}

TEST(PhysObject, IsDrawnBetweenThePosesOfItsLatestStep) {
    TestWorld world(0);
    PhysObject& object = *world.AddGhost({5, 0, 0}).Owner();
    object.Body()->SetLinearVel({33, 0, 0});
    object.drawOffsetPosition = Vec3{0, 1, 0};
    world.env.Advance(kDt / 4);
    EXPECT_THAT(object.GetPosition(), IsNear({5, 0, 0}));
    EXPECT_THAT(object.GetDrawTransform().position, IsNear({5.25f, 1, 0}));
    EXPECT_EQ(world.AddSphere({1, 2, 3}, 1, false).GetDrawTransform().position, (Vec3{1, 2, 3}));
}

TEST(Group, FreezesAndWakesAsAWhole) {
    TestWorld world;
    ZynBody& a = world.AddGhost({5, 0, 0});
    ZynBody& b = world.AddGhost({6, 0, 0});
    Link(world, a, b);
    a.Owner()->Freeze();
    EXPECT_TRUE(b.Owner()->IsFrozen());
    world.Step(5);
    EXPECT_TRUE(b.IsDisabled());
    EXPECT_EQ(b.NextPose().position.y, 0.0f);

    a.AddForce({});
    world.Step();
    EXPECT_GT(b.NextPose().position.y, 0.0f);
}

TEST(Group, SplitsWhereAJointOrBodyIsGoneAndTakesItsControllersAlong) {
    TestWorld world;
    ZynBody* chain[5];
    for (int i = 0; i < 5; ++i) chain[i] = &world.AddGhost({5.0f + static_cast<float>(i), 0, 0});
    BallJoint* links[4];
    for (int i = 0; i < 4; ++i) links[i] = Link(world, *chain[i], *chain[i + 1]);
    SpinController* spin = world.env.CreateController2();
    spin->Attach(chain[4]);
    world.Step();
    EXPECT_EQ(world.env.World().Groups().Size(), 1);

    world.env.DestroyJoint(links[3]);
    world.Destroy(*chain[1]->Owner());
    world.Step();
    EXPECT_EQ(world.env.World().Groups().Size(), 3);
    EXPECT_EQ(&chain[2]->Island(), &chain[3]->Island());
    EXPECT_EQ(links[0]->GetBody(0), nullptr);
    EXPECT_EQ(links[0]->Island(), nullptr);
    EXPECT_TRUE(chain[4]->Group().Controllers().Contains(spin));
    EXPECT_FALSE(chain[3]->Group().Controllers().Contains(spin));

    world.Destroy(*chain[4]->Owner());
    EXPECT_EQ(spin->Body(), nullptr);
}

TEST(Group, RebuildOrdersByCreationKeepsSleepersAndDropsFreezeRequests) {
    TestWorld world;
    ZynBody& sleeper = world.AddGhost({1, 0, 0});
    ZynBody& a = world.AddGhost({2, 0, 0});
    ZynBody& b = world.AddGhost({3, 0, 0});
    ZynBody& c = world.AddGhost({4, 0, 0});
    Link(world, b, c);
    Link(world, a, b);
    sleeper.Owner()->Freeze();
    world.Step();
    a.Owner()->Freeze();

    world.env.Rebuild();
    const auto& bodies = a.Island().Bodies();
    EXPECT_THAT(std::vector(bodies.begin(), bodies.end()), ElementsAre(&c, &b, &a));
    EXPECT_TRUE(sleeper.Group().IsDisabled());
    EXPECT_FALSE(a.Owner()->IsFrozen());
}

TEST(GravityController, PullsOnlyItsOwnBodiesOfAGroup) {
    TestWorld world(0);
    ZynBody& pulled = world.AddGhost({5, 0, 0});
    ZynBody& other = world.AddGhost({5, 0, 0});
    world.env.DestroyJoint(Link(world, pulled, other));
    pulled.SetMass(7);
    GravityController* wind = world.env.CreateController1();
    wind->SetAcceleration({33, 0, 0});
    wind->Attach(&pulled);
    world.Step();
    EXPECT_THAT(pulled.LinearVel(), IsNear({0.99f, 0, 0}));
    EXPECT_EQ(other.LinearVel(), Vec3{});

    world.env.DestroyController(wind);
    EXPECT_EQ(pulled.Group().Controllers().Size(), 1);
}

TEST(SpinController, ReachesItsSpeedAsFastAsItsTorqueAllows) {
    for (const auto& [maxTorque, reached] : {std::pair{0.0f, 5.0f}, {33.0f, 1.0f}}) {
        TestWorld world(0);
        ZynBody& body = world.AddGhost({5, 0, 0}, Turn({0, 0, 1}, kPi / 2));
        SpinController* spin = world.env.CreateController2();
        spin->SetTarget(5);
        spin->Attach(&body);
        spin->SetAxis({2, 0, 0});
        spin->maxTorque = maxTorque;
        world.Step();
        EXPECT_THAT(body.AngularVel(), IsNear({0, -0.99f * reached, 0}));
        EXPECT_THAT(spin->GetAxis(), IsNear({1, 0, 0}));
    }
}

TEST(PoseController, BringsTheBodyToItsTargetAndWakesItOnlyForANewOne) {
    TestWorld world(0);
    ZynBody& body = world.AddGhost({5, 0, 0});
    PoseController* controller = world.env.CreateController3();
    controller->Attach(&body);
    controller->SetTargetPosition({6, 0, 0});
    controller->SetTargetOrientation(Turn({1, 1, 0}, 4.0f));
    world.Step();
    EXPECT_THAT(body.NextPose().position, IsNear({5.8f, 0, 0}));
    world.Step(30);
    EXPECT_THAT(body.Pose().position, IsNear({6, 0, 0}));
    EXPECT_NEAR(QuatDot(body.Pose().quaternion, controller->TargetOrientation()), -1.0f, 1e-5f);

    controller->SetTargetPosition({6, 0, 0});
    EXPECT_TRUE(body.IsDisabled());
    controller->SetTargetPosition({-100, 0, 0});
    controller->forceLimit = {1, 1, 1};
    world.Step();
    EXPECT_NEAR(body.LinearVel().x, -0.99f * kDt, 1e-5f);
}

}  // namespace
