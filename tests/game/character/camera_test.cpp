#include "content/formats/model/model_builder.h"
#include "core/util/geometry.h"
#include "game/camera/wq_camera.h"
#include "game/character/playground.h"
#include "physics/scene/elements/light_element.h"
#include "renderer/objects/light.h"
#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"
#include "support/temp_dir.h"

using namespace content;
using test::Near;

namespace {

/// The media folder, with a probe for the follow camera and the first `effects` templates.
class Media {
public:
    explicit Media(int effects = 0) {
        ModelBuilder sphere;
        sphere.AddMesh("sphere", sphere.AddNode("sphere"))
            .AddEllipsoid(sphere.AddMaterial(Vec3{1, 1, 1}), {}, {0.5f, 0.5f, 0.5f}, 8);
        folder_.Write("data/media/sphere.mds", sphere.Write());

        ModelBuilder sparks;
        sparks.AddEmitter({.node = sparks.AddNode("sparks"), .material = sparks.AddMaterial(Vec3{1, 1, 1})}, 1);
        ZwsWriter file;
        const ZwsIndex mesh = file.Add(ZwsMesh{.model = sparks.Write()});
        for (int i = 0; i < effects; ++i) file.Add(ZwsEffect{.mesh = mesh});
        folder_.Write("data/media/effects.zws", file.Finish());

        std::filesystem::create_directory(folder_ / "QX");
        folder_.Enter("QX");
    }

private:
    TempDir folder_;
};

void Follow(Playground& playground, wqCamera* camera, const CNetTag& doll, int steps) {
    for (int i = 0; i < steps; ++i) {
        playground.Play();
        if (!camera) continue;
        camera->SetTarget(doll.GetObject());
        camera->Update(Playground::kStep);
    }
}

using Effects = PlaygroundTest;
using FollowCamera = PlaygroundTest;

}  // namespace

TEST_F(Effects, SpawnWhatTheFileHasAndNothingElse) {
    for (const int templates : {0, 3, 11}) {
        const Media media(templates);
        wqEffect effects;
        effects.Load(scene);
        for (int kind = 0; kind <= 10; ++kind) {
            const EffectInstance* const effect = effects.Spawn(EffectKind{kind}, {1, 2, 3}, 0.15f, false);
            ASSERT_EQ(effect != nullptr, kind < std::min(templates, 10));
            if (!effect) continue;
            EXPECT_EQ(effect->GetPosition(), (Vec3{1, 2, 3}));
            EXPECT_EQ(effect->GetSimplex()->GetModel()->emitters.at(0)->scaleFactor, 0.15f);
        }
    }
}

TEST_F(Effects, FadeAFlashEvenlyAndSwitchItOff) {
    const Media media;
    wqEffect effects;
    effects.Load(scene);
    const AgLight& light = *effects.GetLight()->GetLight();
    EXPECT_EQ(light.kind, AgLightKind::None);

    effects.StartFlash({}, {3, 3, 6}, 40, 1, FlashMode::FullFirstFrame);
    for (const float share : {1.0f, 0.75f, 0.5f}) {
        effects.Fade(0.25f);
        EXPECT_TRUE(Near(light.colour, Vec3{1, 1, 2} * share));
        EXPECT_EQ(light.kind, AgLightKind::Point);
    }
    effects.Fade(0.25f);
    EXPECT_EQ(light.kind, AgLightKind::None);
    EXPECT_FALSE(effects.IsFlashing());
}

TEST_F(FollowCamera, RestsAtItsDistanceAndComesInFrontOfScenery) {
    const Media media;
    const CNetTag& doll = AddDoll(2);
    wqCamera camera(scene);
    const auto settledEye = [&] {
        Follow(*this, &camera, doll, 150);
        return camera.GetCamera()->GetPositionPhys();
    };
    const Vec3 back{0, -std::sin(kPi / 10), -std::cos(kPi / 10)};
    EXPECT_TRUE(Near(settledEye(), back * 4, 0.05f));

    AddBall(2, back * 2.5f);
    EXPECT_TRUE(Near(settledEye(), back * 4, 0.05f));

    AddBlock(1, {0, 0, -4.2f}, {20, 20, 2});
    EXPECT_NEAR(settledEye().z, -3.05f, 0.15f);

    camera.SetMode(wqCamera::Mode::Behind);
    EXPECT_TRUE(Near(settledEye(), Vec3{0, back.y, -back.z} * 3, 0.05f));

    camera.Turn(-9, 0);
    camera.Zoom(9000);
    EXPECT_EQ(camera.GetOperator().pitch, -0.9424779f);
    EXPECT_EQ(camera.GetOperator().distance, 2.0f);
}

TEST(Lockstep, IsNotDisturbedByOnePlayersCamera) {
    const Media media;
    const auto play = [](bool watched) {
        Playground playground;
        playground.world.World().SetGravity({0, 9.81f, 0});
        playground.AddBlock(1, {0, 1, 0}, {40, 2, 40});
        playground.AddBlock(2, {0, 0, -5}, {40, 10, 2});
        const auto camera = watched ? std::make_unique<wqCamera>(playground.scene) : nullptr;
        for (int i = 3; i < 9; ++i) playground.AddBall(i, {0.1f * static_cast<float>(i), -static_cast<float>(i), -1});
        const CNetTag& doll = playground.AddDoll(2, {0, -1.2f, 0});
        Follow(playground, camera.get(), doll, 20);
        Order(doll, motion_state::kWalk, action_id::kWalk,
              command_bit::kRepeat | command_bit::kDirection | command_bit::kSpeed,
              {.repeat = CommandValues::kRepeatForever, .direction = {0, 0, -1}, .speed = 8});
        Follow(playground, camera.get(), doll, 200);

        std::vector<Vec3> positions{doll.GetPosition()};
        for (const CNetTag* tag : Playground::Tags().Tags(ID_KEY_OBSTACLE)) positions.push_back(tag->GetPosition());
        return positions;
    };
    EXPECT_EQ(play(true), play(false));
}
