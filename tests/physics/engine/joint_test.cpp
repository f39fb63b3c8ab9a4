#include <cmath>
#include <vector>

#include "physics/engine/joints/angular_motor_joint.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/joints/contact_joint.h"
#include "physics/engine/joints/hinge_joint.h"
#include "physics/engine/joints/joint_geometry.h"
#include "physics/engine/joints/slider_joint.h"
#include "physics/engine/joints/universal_joint.h"
#include "physics/engine/joints/zyn_joint_group.h"
#include "physics/engine/test_world.h"
#include "physics/engine/vector_matchers.h"

namespace {

constexpr Vec3 kAnchor{5, -3, 2};
constexpr Vec3 kAxis{0, 0.6f, 0.8f};

/// A load, and beside it a base that is fixed to the world. The two are turned differently.
class JointTest : public testing::Test {
protected:
    JointTest() {
        FixedJoint* mount = world.env.CreateFixed();
        mount->Attach(&base, nullptr);
        mount->SetFixed();
    }

    template <class Joint>
    Joint& Anchored(Joint* joint, ZynBody* second) {
        joint->Attach(&load, second);
        joint->SetAnchor(kAnchor);
        return *joint;
    }

    HingeJoint& Hinge(ZynBody* second) {
        HingeJoint& hinge = Anchored(world.env.CreateHinge(), second);
        hinge.SetAxis(kAxis);
        return hinge;
    }

    /// Shakes the load for 1000 steps and returns the largest `error` on the way.
    float WorstWhileShaken(auto error) {
        TestRandom random(3);
        float worst = 0.0f;
        float farthest = 0.0f;
        for (int i = 0; i < 1000; ++i) {
            load.AddForce(random.InCube(5));
            load.AddTorque(random.InCube(5));
            world.Step();
            const float now = error();
            worst = now <= worst ? worst : now;
            farthest = std::max(farthest, Length(load.Pose().position - loadStart.position));
        }
        swing = farthest;
        return worst;
    }

    /// How far a point of the load has strayed from where it started.
    float Drift(const Vec3& point) const {
        const Vec3 local = InverseRotate(loadStart.rotation, point - loadStart.position);
        return Length(load.VectorToWorld(local) + load.Pose().position - point);
    }

    void Twist(float torque, int steps) {
        for (int i = 0; i < steps; ++i) {
            load.AddWorldTorque(kAxis * torque);
            world.Step();
        }
    }

    void TurnOffGravity() { world.env.World().SetGravity({}); }

    TestWorld world;
    ZynBody& base = world.AddGhost(kAnchor - Vec3{1, 0, 0}, Turn({1, 2, 3}, 1.0f));
    ZynBody& load = world.AddGhost(kAnchor + Vec3{1, 0, 0}, Turn({3, -1, 1}, 2.0f));
    const BodyPose loadStart = load.Pose();
    float swing = 0.0f;
};

/// The same, with the load held by the base or by the world.
class HeldLoadTest : public JointTest, public testing::WithParamInterface<bool> {
protected:
    ZynBody* Holder() { return GetParam() ? &base : nullptr; }
};
INSTANTIATE_TEST_SUITE_P(, HeldLoadTest, testing::Bool(), [](auto test) { return test.param ? "ByBody" : "ByWorld"; });

TEST_P(HeldLoadTest, BallKeepsItsAnchor) {
    EXPECT_THAT(Anchored(world.env.CreateBall(), Holder()).GetAnchor(), IsNear(kAnchor));
    EXPECT_LT(WorstWhileShaken([&] { return Drift(kAnchor); }), 0.03f);
    EXPECT_GT(swing, 1.0f);
}

TEST_P(HeldLoadTest, HingeKeepsItsAxis) {
    Hinge(Holder());
    EXPECT_LT(WorstWhileShaken([&] { return std::max(Drift(kAnchor), Drift(kAnchor + kAxis)); }), 0.03f);
    EXPECT_GT(swing, 1.0f);
}

TEST_P(HeldLoadTest, FixedKeepsEverythingAndPullsBackWhatWasMoved) {
    FixedJoint* fixed = world.env.CreateFixed();
    fixed->Attach(&load, Holder());
    fixed->SetFixed();
    load.SetPosition(loadStart.position + Vec3{0.1f, 0.1f, 0});
    load.SetQuaternion(QuatMultiply(Turn({1, 1, 0}, 0.2f), loadStart.quaternion));
    world.Step(40);
    EXPECT_LT(WorstWhileShaken([&] { return Drift({}) + Drift({9, 0, 0}); }), 0.02f);
}

TEST_P(HeldLoadTest, SliderMovesOnlyAlongItsAxisAndUpToItsStop) {
    SliderJoint* slider = world.env.CreateSlider();
    slider->Attach(&load, Holder());
    slider->SetAxis(kAxis * 3);
    slider->limitMotor.highStop = 2;
    const auto offAxis = [&] { return Length(Cross(load.Pose().position - loadStart.position, kAxis)); };
    EXPECT_LT(WorstWhileShaken(offAxis), 0.01f);
    EXPECT_NEAR(slider->GetPosition(), 2, 0.02f);
    EXPECT_NEAR(Drift({}), 2, 0.03f);
}

TEST_P(HeldLoadTest, HingeReadsHowFarTheFirstBodyHasTurned) {
    const HingeJoint& hinge = Hinge(Holder());
    EXPECT_NEAR(hinge.GetAngle(), 0, 1e-5f);
    for (const float angle : {0.3f, -0.3f, 3.0f}) {
        load.SetQuaternion(QuatMultiply(Turn(kAxis, angle), loadStart.quaternion));
        EXPECT_NEAR(hinge.GetAngle(), angle, 1e-5f);
    }
    load.SetNextRotation(loadStart.rotation);
    EXPECT_NEAR(hinge.GetAngleNext(), 0, 1e-5f);
}

TEST_P(HeldLoadTest, HingeStopsHoldOnBothSidesUntilTheyAreLifted) {
    TurnOffGravity();
    HingeJoint& hinge = Hinge(Holder());
    hinge.limitMotor.lowStop = -0.4f;
    hinge.limitMotor.highStop = 0.6f;
    Twist(2, 100);
    EXPECT_NEAR(hinge.GetAngle(), 0.6f, 0.01f);
    Twist(-2, 100);
    EXPECT_NEAR(hinge.GetAngle(), -0.4f, 0.01f);
    ASSERT_EQ(hinge.limitMotor.State(), LimitState::AtLowStop);

    hinge.limitMotor.lowStop = -4;
    hinge.limitMotor.highStop = 4;
    Twist(-2, 40);
    EXPECT_EQ(hinge.limitMotor.State(), LimitState::Free);
    EXPECT_LT(hinge.GetAngle(), -0.8f);
}

TEST_P(HeldLoadTest, HingeMotorRunsAtItsSpeedAndLeavesAStop) {
    TurnOffGravity();
    HingeJoint& hinge = Hinge(Holder());
    hinge.limitMotor.lowStop = 0.05f;
    hinge.limitMotor.highStop = 3;
    hinge.limitMotor.velocity = 1;
    hinge.limitMotor.maxForce = 20;
    world.Step(20);
    const float before = hinge.GetAngle();
    world.Step(33);
    EXPECT_NEAR(hinge.GetAngle() - before, 1, 0.01f);
}

TEST_P(HeldLoadTest, LockedHingeKeepsItsAnchorAndBrakesTheTurn) {
    TurnOffGravity();
    HingeJoint& hinge = Hinge(Holder());
    Twist(10, 10);
    const float speed = Length(load.AngularVel());
    hinge.lock = true;
    Twist(0, 25);
    EXPECT_LT(Length(load.AngularVel()), 0.02f * speed);
    EXPECT_LT(Drift(kAnchor), 1e-3f);
}

TEST_P(HeldLoadTest, AngularMotorDrivesAnAxisAndBrakesWhenLocked) {
    TurnOffGravity();
    AngularMotorJoint* motor = world.env.CreateAngularMotor();
    motor->Attach(&load, Holder());
    EXPECT_EQ(motor->GetInfo1().m, 0);

    motor->mode = AngularMotorJoint::Mode::User;
    motor->axes[1].direction = kAxis;
    motor->axes[1].limitMotor.velocity = 2;
    motor->axes[1].limitMotor.maxForce = 1000;
    world.Step(5);
    EXPECT_THAT(load.VectorToWorld(load.AngularVel()), IsNear(kAxis * 1.98f, 0.01f));

    motor->lock = true;
    world.Step();
    EXPECT_NEAR(Length(load.AngularVel()), 1.98f * kPhysErp * 0.99f, 0.01f);
}

TEST_F(JointTest, AngularMotorMeasuresEulerAngles) {
    AngularMotorJoint* motor = world.env.CreateAngularMotor();
    motor->Attach(&load, nullptr);
    motor->axes[0].direction = motor->references.inBody2 = kUnitAxes[0];
    motor->axes[2].direction = motor->references.inBody1 = kUnitAxes[2];
    for (int axis = 0; axis < 3; ++axis) {
        load.SetQuaternion(Turn(kUnitAxes[axis], 0.3f));
        motor->GetInfo1();
        const Vec3 angles{motor->axes[0].angle, motor->axes[1].angle, motor->axes[2].angle};
        EXPECT_THAT(Times(angles, angles), IsNear(kUnitAxes[axis] * 0.09f));
    }
}

TEST_F(JointTest, UniversalKeepsTheAngleThatItsAxesWereSetAt) {
    UniversalJoint& universal = Anchored(world.env.CreateUniversal(), &base);
    universal.SetAxis(0, {0, 0, 1});
    universal.SetAxis(1, {0, std::sqrt(0.75f), 0.5f});
    const auto error = [&] {
        return Drift(kAnchor) + std::abs(Dot(universal.GetAxis(0), universal.GetAxis(1)) - 0.5f);
    };
    EXPECT_LT(WorstWhileShaken(error), 0.05f);
    EXPECT_GT(swing, 1.0f);
}

TEST_F(JointTest, UniversalStopsHoldEachAxis) {
    TurnOffGravity();
    load.SetQuaternion(base.Pose().quaternion);
    UniversalJoint& universal = Anchored(world.env.CreateUniversal(), &base);
    universal.SetAxis(0, kAxis);
    universal.SetAxis(1, {1, 0, 0});
    universal.limitMotors[0].lowStop = universal.limitMotors[1].lowStop = -0.2f;
    universal.limitMotors[0].highStop = universal.limitMotors[1].highStop = 0.3f;
    for (int i = 0; i < 100; ++i) {
        load.AddWorldTorque({-2, 0, 0});
        Twist(2, 1);
    }
    EXPECT_NEAR(universal.GetAngle(0), 0.3f, 0.01f);
    EXPECT_NEAR(universal.GetAngle(1), -0.2f, 0.01f);
}

TEST_F(JointTest, ModesReplaceTheRows) {
    HingeJoint& hinge = Hinge(&base);
    EXPECT_EQ(hinge.GetInfo1().m, 5);
    hinge.limitMotor.maxForce = 2;
    EXPECT_EQ(hinge.GetInfo1().m, 6);
    hinge.ballMode = true;
    EXPECT_EQ(hinge.GetInfo1().m, 3);

    hinge.lock = true;
    hinge.lockStiffness = 0.5f;
    std::vector<ConstraintRow> rows(hinge.GetInfo1().m);
    ASSERT_EQ(rows.size(), 6u);
    hinge.GetInfo2({.fps = 33, .rows = rows});
    EXPECT_EQ(rows[2].cfm, kPhysCfm);
    EXPECT_FLOAT_EQ(rows[3].cfm, 10 + kPhysCfm);
}

TEST_F(JointTest, ALoneSecondBodyBecomesTheFirstUnlessTwoAreNeeded) {
    BallJoint* ball = world.env.CreateBall();
    ball->Attach(nullptr, &load);
    EXPECT_EQ(ball->GetBody(0), &load);
    EXPECT_EQ(ball->GetBody(1), nullptr);

    UniversalJoint* universal = world.env.CreateUniversal();
    universal->Attach(&load, &base);
    universal->Attach(&base, nullptr);
    EXPECT_EQ(universal->GetBody(0), &load);
    universal->Attach(nullptr, nullptr);
    EXPECT_FALSE(load.IsConnectedTo(base));
}

TEST_F(JointTest, FeedbackHoldsTheForceThatCarriesTheLoad) {
    BallJoint* ball = world.env.CreateBall();
    ball->Attach(&load, nullptr);
    ball->SetAnchor(load.Pose().position);
    ball->feedback[0] = std::make_unique<JointFeedback>();
    world.Step(5);
    EXPECT_THAT(ball->feedback[0]->force, IsNear({0, -kGravity, 0}, 0.01f));
}

TEST_F(JointTest, ContactFrictionCanFollowTheNormalForceAndAMovingSurface) {
    ContactSurface belt{.mu = 0.5f, .mu2 = 0.0f, .frictionDirection = kUnitAxes[2]};
    belt.tangents[0] = {.motion = 10, .boundedByNormalForce = true};
    ZynJointGroup group;
    ContactJoint* contact = world.env.World().CreateContact(&group, belt, {load.Pose().position, {0, 1, 0}});
    contact->Attach(nullptr, &load);
    world.env.DestroyJoint(contact);
    ASSERT_EQ(contact->GetInfo1().m, 2);
    world.Step();
    EXPECT_THAT(load.LinearVel(), IsNear({0, 0, 0.5f * kGravity * kDt * 0.99f}, 1e-3f));
}

TEST(ContactJoint, BoxFrictionSlowsASlideAlongItsFirstTangentStraightBack) {
    // The first tangent of a normal lies across x and y up to and including |n.z| = 1/sqrt(2): a slide along it meets
    // one friction row at its bound and none across it.
    const struct {
        Vec3 normal;
        Vec3 firstTangent;
    } cases[] = {
        {{0.5f, 0.5f, 0.70710677f}, {-0.70710677f, 0.70710677f, 0}},
        {{0.6f, 0, 0.8f}, {0, -1, 0}},
        {{0, 1, 0}, {-1, 0, 0}},
    };
    for (const auto& [normal, firstTangent] : cases) {
        TestWorld world(0.0f);
        ZynBody& load = world.AddGhost({});
        ZynJointGroup group;
        world.env.World().CreateContact(&group, {.mu = 0.5f}, {{}, normal})->Attach(&load, nullptr);
        load.SetLinearVel(firstTangent);
        world.Step(5);
        const Vec3 velocity = load.LinearVel();
        EXPECT_LT(Dot(velocity, firstTangent), 0.99f) << normal.z;
        EXPECT_THAT(velocity - firstTangent * Dot(velocity, firstTangent), IsNear({}, 1e-5f)) << normal.z;
    }
}

TEST(JointRows, AnchorsAlongAnAxisAreHeldAcrossItAsContactFrictionRuns) {
    // About |z| = 1/sqrt(2) the contact's first tangent turns from the x-y plane to the y-z plane.
    constexpr float kSlope = 0.70710677f;
    const Vec3 axes[] = {
        {0.5f, 0.5f, kSlope},
        {0.5f, -0.5f, -kSlope},
        {0.5f, 0.5f, std::nextafter(kSlope, 1.0f)},
        {0.5f, 0.5f, std::nextafter(kSlope, 0.0f)},
        {0.6f, 0, 0.8f},
        {0.8f, 0, -0.6f},
        {0, 1, 0},
    };
    for (const Vec3& axis : axes) {
        TestWorld world;
        ZynBody& load = world.AddGhost({1, 2, 3});
        BallJoint* ball = world.env.CreateBall();
        ball->Attach(&load, nullptr);
        ConstraintRow anchorRows[3];
        AddBall2Rows(*ball, {.fps = 60, .rows = anchorRows}, {}, axis, 0.5f);

        ZynJointGroup group;
        ContactJoint* contact = world.env.World().CreateContact(&group, {.mu = 0.5f}, {load.Pose().position, axis});
        contact->Attach(&load, nullptr);
        ASSERT_EQ(contact->GetInfo1().m, 3);
        ConstraintRow contactRows[3];
        contact->GetInfo2({.fps = 60, .rows = contactRows});

        EXPECT_THAT(anchorRows[0].j1.linear, IsNear(axis, 0.0f)) << axis.z;
        EXPECT_THAT(anchorRows[1].j1.linear, IsNear(contactRows[1].j1.linear, 0.0f)) << axis.z;
        // The contact crosses the normal with its first direction, which may round otherwise in the last bit.
        EXPECT_THAT(anchorRows[2].j1.linear, IsNear(contactRows[2].j1.linear, 1e-7f)) << axis.z;
    }
}

}  // namespace

TEST(WorldJoints, ListStaysInCreationOrderWhateverOrderJointsEndIn) {
    TestWorld world;
    TestRandom random(3);
    std::vector<ZynJoint*> expected;
    const auto check = [&] {
        const ArrayBase<ZynJoint*>& joints = world.env.World().Joints();
        ASSERT_EQ(std::vector<ZynJoint*>(joints.begin(), joints.end()), expected);
    };
    for (int round = 0; round < 40; ++round) {
        for (int i = random.Below(12); i > 0; --i) expected.push_back(world.env.CreateBall());
        // Both the newest and older joints end, a few between two looks at the list and many at once.
        for (int i = random.Below(static_cast<int>(expected.size()) + 1); i > 0; --i) {
            const auto ending = random.Below(3) == 0
                                    ? expected.end() - 1
                                    : expected.begin() + random.Below(static_cast<int>(expected.size()));
            world.env.World().DestroyJoint(*ending);
            expected.erase(ending);
            if (random.Below(4) == 0) check();
        }
        check();
    }
}
