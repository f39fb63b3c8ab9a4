#include <gtest/gtest.h>

#include "core/app/zyn_kr_frame.h"
#include "game/camera/pel_camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "physics/scene/scene.h"
#include "renderer/objects/camera.h"
#include "renderer/objects/node.h"
#include "support/content/installation.h"
#include "support/game/running_game.h"
#include "support/renderer/near.h"
#include "ui2d/screens/pel_cmd_mng.h"

using test::Near;

namespace {

/// A game alone on the generated data, seen through the orbit camera.
class OrbitCamera : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntil([] { return gpPelInterface->GetState() == Screen::Title; }));
        game.Tap(platform::key::kDown);
        game.Tap(platform::key::kEnter);
        ASSERT_TRUE(game.RunUntil(
            [] { return gpPelInterface->GetState() == Screen::Game && GetNetTagMng()->Count(ID_KEY_DOLL) > 0; }));
        game.RunSeconds(2);
        camera.SetMode(CameraMode::Orbit);
        game.RunFrames(2);
    }

    void TearDown() override { EXPECT_EQ(game.FatalStops(), std::vector<std::string>()); }

    Vec3 EyeOffset() const { return *camera.GetEyePosition() - camera.orbit.pivot; }

    void Wheel(int delta, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.Window().Post(platform::WheelTurned{delta, {400, 300}});
            game.RunFrames();
        }
    }

    // These two run the camera alone: a whole frame would put the pivot back on the doll.

    /// Where nothing is in the way, looking level along z.
    void RiseAboveTheStage() {
        camera.orbit = {.pivot = {0, 30, 0}, .angles = {}, .offset = {0, 0, -8}};
        SlidePivot(2, 0);
    }

    void SlidePivot(int frames, float step = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            camera.orbit.pivot.x += step;
            camera.FrameMove();
        }
    }

    test::Installation installation;
    test::RunningGame game{installation.Path(), {.draw = false}};
    PelCameraMng& camera = *GetPelCameraMng();
};

}  // namespace

TEST_F(OrbitCamera, ObeysWheelMouseAndOverride) {
    Wheel(-120);
    EXPECT_NEAR(camera.orbit.offset.z, -4.36f, 1e-4f);
    Wheel(-9000);
    EXPECT_NEAR(camera.orbit.offset.z, -6.36f, 1e-4f);
    Wheel(120, 30);
    EXPECT_NEAR(Length(EyeOffset()), 2.85f, 0.2f);

    game.MoveMouse({400, 300});
    game.RunFrames();
    game.SetButton(platform::MouseButton::Right, true);
    game.RunFrames(2);
    game.MoveMouse({410, 300});
    game.RunFrames();
    EXPECT_NEAR(camera.orbit.angles.y, -2, 1e-4f);
    gReverseCamera = true;
    game.MoveMouse({430, 300});
    game.RunFrames();
    gReverseCamera = false;
    EXPECT_NEAR(camera.orbit.angles.y, 2, 1e-4f);

    camera.overrideMatrix = true;
    camera.overrideWorld = Mat4::Translation({1, 2, 3});
    camera.orbit.angles.y = 190;
    game.RunFrames();
    EXPECT_EQ(camera.orbit.angles.y, -170);
    EXPECT_TRUE(Near(agGetActiveCamera()->node->WorldPosition(), {1, 2, 3}));
}

TEST_F(OrbitCamera, TurnsKeysIntoDirectionsAsSeenAndGlidesToAView) {
    const auto direction = [&](std::uint32_t bits) {
        return CameraMng::GetKeyMoveDirection(camera.orbit.pivot, bits).move;
    };
    EXPECT_TRUE(Near(direction(move_bit::kUp), {0, 0, 1}));
    EXPECT_TRUE(Near(direction(move_bit::kRight), {1, 0, 0}));
    EXPECT_TRUE(Near(direction(move_bit::kDown | move_bit::kLeft), Normalized({-1, 0, -1})));
    EXPECT_EQ(direction(move_bit::kUp | move_bit::kDown), Vec3{});

    camera.StartTransition({5, 3, 0}, TransitionMode::Scripted, 0, 0, 0);
    game.RunFrames(50);
    EXPECT_TRUE(camera.IsInTransition());
    ASSERT_TRUE(game.RunUntil([&] { return !camera.IsInTransition(); }));
    game.RunFrames();
    EXPECT_TRUE(Near(EyeOffset(), {5, 3, 0}, 0.05f));
    EXPECT_TRUE(Near(direction(move_bit::kUp), {-1, 0, 0}, 0.01f));
}

TEST_F(OrbitCamera, TakesBackAMoveIntoTheFloor) {
    EXPECT_EQ(camera.FindViewBlocker(camera.orbit.pivot + Vec3{0, 5, -5}), nullptr);
    EXPECT_NE(camera.FindViewBlocker(camera.orbit.pivot + Vec3{0, -5, -5}), nullptr);

    game.Press(platform::key::kControl);
    game.Press(platform::key::kDown);
    game.RunFrames(60);
    EXPECT_LT(camera.orbit.angles.x, 0);
    EXPECT_GT(camera.orbit.angles.x, -30);
}

TEST_F(OrbitCamera, KeepsPaceWithItsPivotInAGlideWithASpan) {
    RiseAboveTheStage();
    camera.StartTransition({8, 0, 0}, TransitionMode::Scripted, 10, 10, 0);
    SlidePivot(20, 0);
    SlidePivot(50);
    const float leg = 8 / std::sqrt(2.0f);
    EXPECT_TRUE(Near(EyeOffset(), {leg, 0, -leg}, 0.15f));
}

TEST_F(OrbitCamera, SwingsBackAlongThePivotsWayWhenThatGoesBehindSomething) {
    const DynamicParams hanging{
        .fieldMask = param_bit::kFrozen | param_bit::kPosition, .frozen = 1, .posB = {3, -30, -4}};
    GetNetTagMng()->CreateTag({ID_KEY_OBSTACLE, 5000}, &hanging, false, model_kind::kMonolith);
    game.RunFrames(5);
    RiseAboveTheStage();
    for (int frame = 0; frame < 30 && !camera.IsInTransition(); ++frame) SlidePivot(1);
    ASSERT_TRUE(camera.IsInTransition());

    SlidePivot(200, 0);
    EXPECT_FALSE(camera.IsInTransition());
    EXPECT_EQ(camera.FindViewBlocker(*camera.GetEyePosition()), nullptr);
    EXPECT_LT(EyeOffset().x, 0);
    EXPECT_LT(EyeOffset().z, -7) << "it stops as soon as the view is free";
}

TEST_F(OrbitCamera, LetsTheMouseDragAPointThatItHasHit) {
    DragRecord drag;
    const auto act = [&](platform::Point cursor, bool down) {
        game.MoveMouse(cursor);
        game.SetButton(platform::MouseButton::Left, down);
        game.RunFrames();
        CameraMng::PickDrag(drag, camera.orbit.pivot, 0.5f);
        return drag.active;
    };
    EXPECT_FALSE(act({600, 300}, true));
    EXPECT_FALSE(act({400, 300}, false));
    EXPECT_TRUE(act({400, 300}, true));

    game.MoveMouse({500, 200});
    game.RunFrames();
    CameraMng::PickDrag(drag, camera.orbit.pivot, 0.5f);
    EXPECT_TRUE(drag.active && drag.move.x > 0 && drag.move.y > 0);
    EXPECT_FALSE(act({500, 200}, false));

    // The middle button holds the record where it was grabbed, whatever the cursor does.
    const Vec3 grabbed = drag.point;
    game.SetButton(platform::MouseButton::Middle, true);
    EXPECT_TRUE(act({300, 400}, false));
    EXPECT_EQ(drag.point, grabbed);
    EXPECT_EQ(drag.move, Vec3{});
    game.SetButton(platform::MouseButton::Middle, false);
    EXPECT_FALSE(act({300, 400}, false));
}

TEST_F(OrbitCamera, HandsTheKeysToTheFollowCameraInItsMode) {
    namespace key = platform::key;
    camera.SetMode(CameraMode::Follow);
    const CameraOperator_Chaos& follow = camera.GetWqCamera()->GetOperator();
    const auto turnBy = [&](platform::KeyCode arrow, int frames) {
        const Vec3 before{follow.pitch, follow.yaw, 0};
        game.Press(key::kControl);
        game.Tap(arrow, frames);
        return Vec3{follow.pitch, follow.yaw, 0} - before;
    };
    EXPECT_TRUE(Near(turnBy(key::kRight, 20), {0, 0.5f, 0}, 0.03f));
    gReverseCamera = true;
    EXPECT_TRUE(Near(turnBy(key::kDown, 20), {-0.5f, 0, 0}, 0.03f));
    gReverseCamera = false;
    turnBy(key::kUp, 100);
    EXPECT_EQ(follow.pitch, -0.9424779f);

    game.Release(key::kControl);
    game.RunSeconds(1);
    game.Tap(key::kEnd);
    const Vec3 facing = -GetNetTagMng()->GetAt(ID_KEY_DOLL, 0)->record.currentParams.motionRot.Column(2);
    EXPECT_TRUE(Near({std::sin(follow.yaw), 0, std::cos(follow.yaw)}, facing, 0.2f));
    EXPECT_FLOAT_EQ(follow.pitch, kPi / 10);
}
