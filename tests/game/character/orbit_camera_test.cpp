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

    Vec3 EyeOffset() const { return camera.GetEyePosition() - camera.orbit.pivot; }

    void Wheel(int delta, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.Window().Post(platform::WheelTurned{delta, {400, 300}});
            game.RunFrames();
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
