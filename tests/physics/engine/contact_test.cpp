#include <string>
#include <vector>

#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/test_world.h"
#include "physics/engine/vector_matchers.h"

namespace {

/// Writes B, P and E for begin, persist and end.
struct Diary : ZynListenerCollision {
    void OnContactBegin(const ContactResult& contact) override { Note('B', contact); }
    void OnContactPersist(const ContactResult& contact) override { Note('P', contact); }
    void OnContactEnd(const ContactResult& contact) override { Note('E', contact); }

    void Note(char event, const ContactResult& contact) {
        text += event;
        owner = contact.side == 0 ? contact.owner1 : contact.owner2;
        if (event != 'P') return;
        for (const ContactRecord& point : contact.contacts)
            pushes.push_back(contact.side == 0 ? point.normal : -point.normal);
    }

    std::string text;
    const PhysObject* owner = nullptr;
    std::vector<Vec3> pushes;  ///< The normals, towards the owner.
};

class ContactTest : public testing::Test {
protected:
    int StepsUntilAsleep(const PhysObject& object, int limit) {
        int steps = 0;
        for (; !object.IsFrozen() && steps < limit; ++steps) world.Step();
        return steps;
    }

    Diary diary;
    TestWorld world;
    PhysObject& floor = world.AddFloor();
};

TEST_F(ContactTest, ABodySetOnTheFloorSleepsInSilenceUntilItIsHit) {
    for (const bool isSphere : {true, false}) {
        SCOPED_TRACE(isSphere);
        const Vec3 place{3, -0.4999f, isSphere ? -5.0f : 1.0f};
        PhysObject& object = isSphere ? world.AddSphere(place) : world.AddCube(place);
        diary = {};
        object.listener = &diary;
        EXPECT_EQ(StepsUntilAsleep(object, 100), 11);
        world.Step(20);
        EXPECT_THAT(object.GetPosition(), IsNear(place, 1e-3f));
        EXPECT_EQ(diary.text, "B" + std::string(11, 'P'));
        EXPECT_EQ(diary.owner, &object);
        object.listener = nullptr;

        world.AddSphere(place - Vec3{1.3f, 0, 0}).Body()->SetLinearVel({5, 0, 0});
        world.Step(10);
        EXPECT_FALSE(object.IsFrozen());
        EXPECT_GT(object.GetPosition().x, 3.1f);
        EXPECT_NEAR(object.GetPosition().y, -0.5f, 0.02f);
    }
}

TEST_F(ContactTest, APairEndsOnceWhenItPartsOrItsBodyIsMovedOrDestroyed) {
    floor.listeners.PushBack(&diary);
    PhysObject& ball = world.AddSphere({3, -0.49f, 1});
    world.Step(2);
    ball.Body()->SetLinearVel({0, -9, 0});
    world.Step(4);
    EXPECT_EQ(std::exchange(diary.text, ""), "BPPPE");

    ball.Body()->SetLinearVel({});
    for (int i = 0; i < 2; ++i) {
        ball.SetPosition({3, -0.49f, 1});
        world.Step();
    }
    world.Destroy(ball);
    EXPECT_EQ(diary.text, "BPEBPE");
    EXPECT_EQ(diary.owner, &floor);
    EXPECT_TRUE(world.env.World().Joints().Empty());
}

TEST_F(ContactTest, APairFoundTheOtherWayRoundKeepsNormalsAndOwnersInStep) {
    world.env.World().SetGravity({});
    PhysObject& left = world.AddSphere({3, -5, 0});
    world.AddSphere({3.5f, -5, 0});
    left.listener = &diary;
    world.Step(2);
    world.env.MarkDirty();
    world.Step(2);
    EXPECT_EQ(diary.text, "BPPPP");
    EXPECT_THAT(diary.pushes, testing::Each(IsNear({-1, 0, 0})));
}

TEST_F(ContactTest, FiveStackedCubesStandAndSleep) {
    PhysObject* top = nullptr;
    for (int i = 0; i < 5; ++i) top = &world.AddCube({3, -0.5f - static_cast<float>(i), 1});
    EXPECT_LT(StepsUntilAsleep(*top, 300), 300);
    EXPECT_THAT(top->GetPosition(), IsNear({3, -4.5f, 1}, 0.1f));
}

TEST_F(ContactTest, SceneryThatMovesWakesWhatSleepsOnIt) {
    PhysObject& cube = world.AddCube({3, -0.4999f, 1});
    StepsUntilAsleep(cube, 100);
    floor.SetPosition({0, 1.9f, 0});
    world.Step(60);
    EXPECT_NEAR(cube.GetPosition().y, -0.6f, 0.01f);
}

TEST_F(ContactTest, JoinedBodiesPassThroughEachOther) {
    PhysObject& a = world.AddSphere({3, -5, 0});
    PhysObject& b = world.AddSphere({3.2f, -5, 0});
    a.listener = &diary;
    BallJoint* joint = world.env.CreateBall();
    joint->Attach(a.Body(), b.Body());
    joint->SetAnchor(a.GetPosition());
    world.Step(2);
    EXPECT_EQ(diary.text, "");
    world.env.DestroyJoint(joint);
    world.Step(2);
    EXPECT_EQ(diary.text, "BPP");
}

TEST_F(ContactTest, BounceGivesBackTheProductOfBothMaterialsButNothingOfASlowApproach) {
    world.env.World().SetGravity({});
    for (const auto& [approach, rebound] : {std::pair{4.0f, 1.0f}, {0.9f, 0.0f}}) {
        ZynBody& ball = *world.AddSphere({3 * approach, -0.4999f, 1}).Body();
        ball.SetLinearVel({0, approach, 0});
        world.Step();
        EXPECT_NEAR(ball.LinearVel().y, -0.99f * rebound, 2e-3f);
    }
}

TEST_F(ContactTest, EachContactSlowsASlidingBodyByTheMeanFrictionWhateverItsMass) {
    floor.material.friction = 0.5f;
    for (const float mass : {1.0f, 8.0f}) {
        PhysObject& slab = world.AddConvex({3, -0.0999f, mass}, BoxSurface({0.5f, 0.1f, 0.5f}));
        slab.material.friction = 1.5f;
        slab.SetMass(mass);
        slab.Body()->SetLinearVel({5, 0, 0});
        world.Step();
        EXPECT_NEAR(slab.Body()->LinearVel().x, (5 - 3 * 1.0f * kDt) * 0.99f, 1e-3f);
    }
}

TEST_F(ContactTest, ObjectsOfSeveralGeomsKeepThreeTwoAndOneContactsOfTheirDeepestSides) {
    struct Case {
        Vec3 depths;  ///< Into the wall at x = 0, the floor at y = 0 and the wall at z = 0.
        Vec3 contacts;
    };
    const Case kCases[] = {
        {{-1, 0.05f, -1}, {0, 3, 0}}, {{0.03f, 0.05f, 0.002f}, {2, 3, 0}}, {{0.01f, 0.03f, 0.05f}, {1, 2, 3}}};
    for (const Case& test : kCases) {
        TestWorld room;
        room.AddConvex({}, BoxSurface({5, 5, 5}, {{5, -5, -5}, {-5, 5, -5}, {-5, -5, 5}}), false);
        const ConvexSurface twoHalves = BoxSurface({0.25f, 0.5f, 0.5f}, {{-0.25f, 0, 0}, {0.25f, 0, 0}});
        PhysObject& block = room.AddConvex(test.depths - Vec3{0.5f, 0.5f, 0.5f}, twoHalves);
        diary = {};
        block.listener = &diary;
        room.Step();

        Vec3 contacts{};
        for (const Vec3& push : diary.pushes) contacts -= push;
        EXPECT_THAT(contacts, IsNear(test.contacts));
        EXPECT_EQ(room.env.World().Joints().Size(), std::ssize(diary.pushes));
    }
}

TEST_F(ContactTest, AQueryListsWhatTouchesNowEvenAfterAnotherWorldHasComeAndGone) {
    PhysObject& probe = world.AddSphere({3, -5, 1}, 0.5f, false);
    EXPECT_TRUE(probe.CollectContacts().empty());
    std::make_unique<TestWorld>()->Step();

    probe.SetPosition({3, -0.3f, 1});
    const std::span<const ContactResult> results = probe.CollectContacts();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].owner1, &probe);
    EXPECT_EQ(results[0].material2, &floor.material);
    EXPECT_NEAR(results[0].contacts[0].depth, 0.2f, 1e-5f);

    probe.SetInSpace(false);
    EXPECT_TRUE(probe.CollectContacts().empty());
}

}  // namespace
