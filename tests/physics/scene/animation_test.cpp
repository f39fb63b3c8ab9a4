#include "physics/engine/joints/universal_joint.h"
#include "physics/scene/motion/motion_driver.h"
#include "physics/scene/scene_test.h"
#include "renderer/objects/model_instance.h"

namespace {

using namespace content;

class Animation : public SceneTest {
protected:
    /// In the physics frame, as it would be drawn.
    Vec3 BonePosition(int bone) {
        agUpdateAllNodes();
        return RenderToPhysPosition(Find("skin").GetModel()->nodes[bone]->WorldPosition());
    }

    MotionDriver& Driver() { return Find<ObjectElement>("chain").GetMotionDriver(); }
    bool InBallMode() { return dynamic_cast<UniversalJoint&>(*Find<ConstraintElement>("joint1").GetJoint()).ballMode; }
};

TEST_F(Animation, LoopsDropTheirOvershootAndOtherMotionsRunOn) {
    MeshElement& mesh = scene.Meshes().CreateMesh(BoxModel({1, 1, 1}, 20));
    MotionSet& set = scene.MotionSets().CreateMotionSet();
    set.CreateMotion(BoxModel({1, 1, 1}, 45), 10, 0);
    set.CreateMotion(BoxModel({1, 1, 1}, 45), 5, 20);
    set.CreateMotion(BoxModel({1, 1, 1}, 45), 5, 20).loop = false;
    const auto frames = [&](int motion) {
        SimplexElement& simplex = container.AddSimplexFromShape({.mesh = &mesh, .kind = ShapeKind::None});
        simplex.SetMotionSet(&set);
        simplex.SelectMotion(motion);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            simplex.Update(0.5f);
            seen.push_back(simplex.animationFrame);
        }
        return seen;
    };

    EXPECT_THAT(frames(0), testing::ElementsAre(15, 30, 45, 10));
    EXPECT_THAT(frames(1), testing::ElementsAre(15, 5, 20, 5));
    EXPECT_THAT(frames(2), testing::ElementsAre(15, 30, 45, 60));
    EXPECT_THAT(frames(3), testing::ElementsAre(15, 0, 15, 0)) << "no such motion: the model's own 20 frames";
}

TEST_F(Animation, AMotionControllerPullsTheBodyAlongAndLeavesTheModelOnIt) {
    for (const float frames : {30.0f, 0.0f}) {
        TestStage stage;
        ZwsWriter platform;
        const ZwsIndex mesh = platform.Add(BoxItem({1, 1, 1}, frames));
        platform.Add(ZwsObject{.simplexes = {platform.Add(ZwsSimplex{.name = "lift",
                                                                     .mass = 1,
                                                                     .collisionMesh = mesh,
                                                                     .displayMesh = mesh,
                                                                     .position = Vec3{0, -5, 0},
                                                                     .motionController = true})}});
        ASSERT_TRUE(stage.Load(platform));
        stage.Step(22);

        SimplexElement& lift = stage.Find("lift");
        EXPECT_THAT(lift.GetBody()->NextPose().position, IsAt(frames * 2 / 3, -5, 0, 1.5f));
        EXPECT_EQ(lift.GetModel()->nodes[0]->local, Mat4::Identity());
    }
}

TEST_F(Animation, JointedBodiesHoldStillThenFollowThePlayingMotion) {
    file.Add(AddChainParts(file, 3));
    ASSERT_TRUE(Load(file));
    Step(20);
    EXPECT_THAT(Find("limb2").GetPositionPhys(), IsAt(0, 2.5f, 0));
    EXPECT_THAT(BonePosition(2), IsAt(0, 2, 0));

    Find("skin").SelectMotion(1);
    Find("skin").animationFrame = 0;
    Step(100);

    const float s = std::sin(1.0f), c = std::cos(1.0f);
    EXPECT_THAT(Find("limb0").GetPositionPhys(), IsAt(0, 0.5f, 0, 0.02f));
    EXPECT_THAT(Find("limb2").GetPositionPhys(), IsAt(1.5f * s, 1 + 1.5f * c, 0, 0.02f));
    EXPECT_THAT(BonePosition(2), IsAt(s, 1 + c, 0, 0.02f));
}

TEST_F(Animation, ABoneWhoseTrackLeavesSomethingOutKeepsItsPlaceInTheSkeleton) {
    file.Add(AddChainParts(file, 4));
    ASSERT_TRUE(Load(file));
    SimplexElement& skin = Find("skin");
    skin.GetCurrentMotion()->GetData()->nodes[2].tracks.front().position.fill(kNoIndex);
    skin.GetModel()->nodes[3]->animation.reset();

    Step(5);
    EXPECT_THAT(Driver().Bindings()[2].controller->TargetPosition(), IsAt(0, 2.5f, 0)) << "a track that only turns";
    EXPECT_THAT(Driver().Bindings()[3].controller->TargetPosition(), IsAt(0, 3.5f, 0)) << "no track at all";

    Driver().Clear();
    EXPECT_THAT(BonePosition(3), IsAt(0, 3, 0));
}

TEST_F(Animation, OutOfMotionModeTheBonesFollowTheBodies) {
    file.Add(AddChainParts(file, 3));
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(InBallMode());

    Driver().DisableMotionMode();
    Find<ObjectElement>("chain").Move({4, 0, 0});
    Find("skin").SetPositionPhys({});
    Step(10);
    EXPECT_FALSE(InBallMode());
    EXPECT_THAT(BonePosition(2), IsAt(4, 2, 0));

    Driver().EnableMotionMode();
    scene.FrameMove(kStep);
    EXPECT_THAT(Driver().Bindings()[2].controller->TargetPosition(), IsAt(0, 2.5f, 0));

    Driver().Clear();
    EXPECT_THAT(BonePosition(2), IsAt(0, 2, 0));
}

TEST_F(Animation, ALinkCarriesTheAnimationUnlessItIsHeld) {
    ZwsObject chain = AddChainParts(file, 2);
    chain.link = file.Add(ZwsSimplex{.name = "link", .mass = 1, .collisionMesh = 1, .position = Vec3{0, 0.5f, 0}});
    chain.simplexes.push_back(*chain.link);
    file.Add(chain);
    ASSERT_TRUE(Load(file));
    Step(5);
    EXPECT_THAT(Find("link").GetPositionPhys(), IsAt(0, 0.5f, 0))
        << "it lies inside a limb, and must not be pushed out";

    Find("link").SetPositionPhys({3, 0.5f, 0});
    const auto limbTarget = [&](bool hold) {
        Driver().SetHold(hold);
        scene.FrameMove(kStep);
        return Driver().Bindings()[1].controller->TargetPosition();
    };
    EXPECT_THAT(limbTarget(true), IsAt(0, 1.5f, 0));
    EXPECT_THAT(limbTarget(false), IsAt(3, 1.5f, 0));
}

TEST_F(Animation, SkipsBindingsThatNameNothingAndOutlivesItsParts) {
    ZwsObject chain = AddChainParts(file, 3);
    chain.bones.push_back({.simplex = file.Add(ZwsSimplex{}), .bone = 0});
    chain.bones.push_back({.simplex = 0, .bone = 3});
    file.Add(chain);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Driver().Bindings().size(), 3u);

    for (const char* part : {"limb1", "skin"}) {
        container.RemoveSimplex(Find(part));
        Step(3);
    }
    EXPECT_EQ(Find<ObjectElement>("chain").GetRootSimplex(), nullptr);
}

}  // namespace
