#include <random>
#include <set>

#include "core/util/geometry.h"
#include "physics/scene/motion/motion_driver.h"
#include "physics/scene/scene_test.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

using namespace content;
using Elements = SceneTest;

constexpr float kQuarterTurn = kPi / 2;

TEST(Frames, MovingAPointAgreesInBothFrames) {
    const Mat4 render =
        Mat4::RotationX(0.3f) * Mat4::RotationY(0.7f) * Mat4::RotationZ(1.1f) * Mat4::Translation({1, 2, 3});
    const PhysTransform pose = RenderMatrixToPhysPose(render);
    const Vec3 moved = TransformPoint({4, 5, 6}, render);

    EXPECT_THAT(TransformPointByPose(pose, {4, -5, 6}), IsAt(moved.x, -moved.y, moved.z));
    EXPECT_EQ(PhysPoseToRenderMatrix(pose), render);
}

TEST_F(Elements, GetTheNamesThatTryingEverySuffixFinds) {
    std::set<std::string> taken;
    std::mt19937 random(1);
    const std::string wishes[] = {"door", "door_002", "door_001_001", "simplex003"};
    for (int i = 0; i < 2000; ++i) {
        if (const auto& list = container.Simplexes(); !list.empty() && random() % 5 < 2) {
            SimplexElement& victim = *list[random() % list.size()];
            taken.erase(victim.GetName());
            container.RemoveSimplex(victim);
            continue;
        }
        const std::string& wish = wishes[random() % std::size(wishes)];
        std::string expected = wish;
        for (int n = 1; !taken.insert(expected).second; ++n) expected = Format("%s_%03d", wish.c_str(), n);

        SimplexElement& simplex = container.AddSimplex();
        simplex.SetName(wish);
        simplex.SetName(simplex.GetName());
        ASSERT_EQ(simplex.GetName(), expected);
        ASSERT_EQ(container.FindByName(expected), &simplex);
    }
}

TEST_F(Elements, AreCountedByKindAndLeaveWithTheirObject) {
    CameraElement& camera = container.AddCamera({});
    SimplexElement& loose = container.AddSimplex();
    ObjectElement& object = container.AddObject();
    SimplexElement& member = object.AddSphereSimplex(nullptr, 1, 1);
    object.AttachMember(container.AddLight({}));
    object.AttachMember(container.AddConstraint(JointType::Ball));
    camera.SetTarget(&member);

    std::vector<std::string> names;
    for (int i = 0; const SceneElement* element = container.GetElementByIndex(i); ++i)
        names.push_back(element->GetName());
    EXPECT_THAT(
        names, testing::ElementsAre("object000", "simplex000", "simplex001", "constraint000", "camera000", "light000"));
    EXPECT_EQ(object.GetMember(1)->GetName(), "constraint000");
    EXPECT_EQ(object.GetMember(3), nullptr);
    EXPECT_EQ(container.FindSimplexIndexByBody(member.GetBody()), 1);
    EXPECT_EQ(container.FindSimplexIndexByBody(nullptr), -1);

    container.RemoveObject(object);

    EXPECT_EQ(container.GetElementCount(), 2);
    EXPECT_EQ(container.GetElementByIndex(0), &loose);
    EXPECT_EQ(camera.GetCamera()->target, nullptr);
}

TEST_F(Elements, ConstraintsOfferWhatTheirJointTypeHas) {
    const struct {
        int type;
        bool anchor;
        int axes;
    } cases[] = {{0, false, 0}, {1, true, 0},  {2, true, 1},  {3, true, 2},
                 {4, false, 1}, {5, false, 0}, {6, false, 0}, {7, false, 0}};
    for (const auto& [type, anchor, axes] : cases) {
        SCOPED_TRACE(type);
        ConstraintElement& constraint = container.AddConstraint(JointType{type});
        EXPECT_EQ(constraint.GetJoint() != nullptr, type >= 1 && type <= 6);
        EXPECT_EQ(constraint.SetAnchor({1, 2, 3}), anchor);
        EXPECT_EQ(constraint.GetAnchor().has_value(), anchor);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(constraint.SetAxis(axis, {0, 1, 0}), axis < axes);
            EXPECT_EQ(constraint.SetLowStop(axis, -0.5f), axis < axes);
            EXPECT_EQ(constraint.GetLowStop(axis) == -0.5f, axis < axes);
        }
    }
}

TEST_F(Elements, DrawTheModelScaledAndShiftedOntoTheBody) {
    MeshElement& mesh = scene.Meshes().CreateMesh(BoxModel({1, 1, 1}));
    mesh.scale = {3, 3, 3};
    mesh.offset = {0, 1, 0};
    SimplexElement& ball = container.AddObject().AddSphereSimplex(&mesh, 1, 1);
    ball.SetScale(Vec3{2, 3, 4});
    ball.SetPosition({0, 10, 0});
    ball.SetYaw(kQuarterTurn);
    ball.Update(0);

    EXPECT_EQ(ball.GetScale(), (Vec3{2, 2, 2}));
    EXPECT_THAT(ball.GetPositionPhys(), IsAt(0, -10, 0));
    EXPECT_THAT(TransformPoint({1, 0, 0}, ball.GetNode()->local), IsAt(0, 12, -6));

    ball.SetDisplayMesh(nullptr);
    EXPECT_EQ(ball.GetModel(), nullptr);
    EXPECT_FALSE(ball.RayTest({0, 10, -50}, {0, 10, 50}));
}

TEST_F(Elements, CamerasFollowByTheirOwnAnglesOrTheTargetsRotation) {
    SimplexElement& target = container.AddSimplex();
    target.SetPositionPhys({1, 2, 3});
    target.SetYaw(kQuarterTurn);
    CameraElement& camera = container.AddCamera({});
    camera.SetTarget(&target);
    const auto eye = [&](CameraElement::FollowMode mode) {
        camera.followMode = mode;
        camera.Update(0);
        return camera.GetPositionPhys();
    };

    EXPECT_THAT(eye(CameraElement::FollowMode::None), IsAt(0, 0, 0));
    EXPECT_THAT(eye(CameraElement::FollowMode::OwnAngles), IsAt(1, 2, -7));
    EXPECT_THAT(eye(CameraElement::FollowMode::TargetRotation), IsAt(-9, 2, 3));
    camera.pitch = kQuarterTurn;
    EXPECT_THAT(eye(CameraElement::FollowMode::OwnAngles), IsAt(1, -8, 3));
}

TEST_F(Elements, PickingFindsTheNearestMovingBoxFromOutside) {
    MeshElement& mesh = scene.Meshes().CreateMesh(BoxModel({2, 2, 2}));
    ObjectElement& object = container.AddObject();
    object.AddSphereSimplex(&mesh, 1, 0).SetPosition({0, 0, 3});
    SimplexElement& nearer = object.AddSphereSimplex(&mesh, 1, 1);
    SimplexElement& farther = object.AddSphereSimplex(&mesh, 1, 1);
    farther.SetPosition({0, 0, 6});
    nearer.SetPosition({0, 0, 0});
    object.Move({0, 0, 6});
    object.Update(0);
    agUpdateAllNodes();

    for (const Vec3& side : {Vec3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}) {
        const auto hit = nearer.RayTest(Vec3{0, 0, 6} + side * 4, Vec3{0, 0, 6} - side * 4);
        EXPECT_EQ(hit.value_or(RayHit{}).fraction, 3.0f / 8);
    }
    EXPECT_EQ(object.PickNearest({0, 0, 6}, {0, 0, 20})->simplex, &farther);
    EXPECT_FALSE(object.PickNearest({1.1f, 0, 0}, {1.1f, 0, 20}));

    agSetViewMatrix(Mat4::Translation({0, 0, 5}));
    agSetProjection(2, 2, 1, 100);
    const PickRay ray = ComputePickRay(0.05f, 0);
    const auto hit = object.PickNearest(ray.nearPoint, ray.farPoint);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->simplex, &nearer);
    EXPECT_THAT(hit->point, IsAt(0.5f, 0, 5, 1e-3f));
    EXPECT_THAT(*PickPointOnViewPlane(ray, {9, 9, 15}), IsAt(1, 0, 15, 1e-3f));
}

TEST_F(Elements, AFixedJointKeepsTheBodiesWhereTheFilePutThem) {
    const ZwsIndex mesh = file.Add(BoxItem({1, 1, 1}));
    file.Add(ZwsConstraint{
        .type = ZwsJoint::Fixed,
        .firstBody = file.Add(ZwsSimplex{.mass = 1, .collisionMesh = mesh}),
        .secondBody = file.Add(ZwsSimplex{.name = "b", .mass = 1, .collisionMesh = mesh, .position = Vec3{3, 0, 0}})});
    ASSERT_TRUE(Load(file));
    Step(30);
    EXPECT_THAT(Find("b").GetPositionPhys(), IsAt(3, 0, 0));
}

TEST_F(Elements, ACloneRepeatsBodiesJointsAndDriverInAnotherWorld) {
    ZwsObject chain = AddChainParts(file, 2);
    const ZwsIndex ball = file.Add(ZwsSimplex{.name = "ball",
                                              .shape = ZwsShape::Sphere,
                                              .mass = 3,
                                              .collisionMesh = 1,
                                              .position = Vec3{9, 0, 0},
                                              .radius = 0.5f,
                                              .friction = 4,
                                              .scale = Vec3{2, 2, 2},
                                              .inSpace = false});
    chain.simplexes.push_back(ball);
    chain.constraints.push_back(file.Add(ZwsConstraint{.name = "pin",
                                                       .type = ZwsJoint::Hinge,
                                                       .firstBody = ball,
                                                       .anchor = Vec3{9, 1, 0},
                                                       .firstLow = 0,
                                                       .firstHigh = 0}));
    chain.controllers = {
        file.Add(ZwsController{.name = "spin", .simplex = ball, .axis = Vec3{0, 1, 0}, .targetSpin = 2})};
    chain.cameras = {file.Add(ZwsCamera{})};
    chain.jointBindings = {{.constraint = 0}};
    file.Add(chain);
    ASSERT_TRUE(Load(file));

    TestStage play;
    play.container.CloneObject(Find<ObjectElement>("chain"));
    ObjectElement& clone = play.container.CloneObject(Find<ObjectElement>("chain"));

    EXPECT_EQ(clone.GetName(), "chain_001");
    EXPECT_EQ(clone.GetRootSimplex(), &play.Find("skin_001"));
    EXPECT_TRUE(clone.Cameras().empty() && clone.BindingLists().empty());

    const PhysObject& ballClone = *play.Find("ball_001").GetPhysObject();
    EXPECT_EQ(&ballClone.Environment(), &play.world);
    EXPECT_EQ(ballClone.Body()->Mass(), 3);
    EXPECT_EQ(ballClone.material.friction, 4);
    EXPECT_EQ(ballClone.GetBoundingRadius(), 1);
    EXPECT_FALSE(ballClone.IsInSpace());

    const auto& joint = play.Find<ConstraintElement>("joint1_001");
    EXPECT_EQ(joint.GetJoint()->GetBody(0), play.Find("limb0_001").GetBody());
    EXPECT_EQ(joint.GetJoint()->GetBody(1), play.Find("limb1_001").GetBody());
    EXPECT_THAT(*joint.GetAnchor(), IsAt(0, 1, 0));
    EXPECT_THAT(*joint.GetAxis(1), IsAt(0, 0, 1));
    EXPECT_EQ(joint.GetHighStop(0), 0.25f);

    const auto& pin = play.Find<ConstraintElement>("pin_001");
    EXPECT_EQ(pin.GetJoint()->GetBody(1), nullptr);
    EXPECT_EQ(pin.GetHighStop(0), kPhysInfinity) << "stops that are not apart are not cloned";

    const SpinController& spin = *play.Find<ControllerElement>("spin_001").GetSpinController();
    EXPECT_EQ(spin.Body(), ballClone.Body());
    EXPECT_EQ(spin.GetTarget(), 2);

    const auto bindings = clone.GetMotionDriver().Bindings();
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[1].simplex.Get(), &play.Find("limb1_001"));
    EXPECT_EQ(bindings[1].controller->gains, (PoseGains{0.5f, 1, 0.5f, 1}));
}

}  // namespace
