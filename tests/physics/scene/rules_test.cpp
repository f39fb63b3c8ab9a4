#include <algorithm>

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/gsd/wav_writer.h"
#include "core/util/geometry.h"
#include "media/sound/uvsound.h"
#include "physics/scene/scene_test.h"
#include "platform/audio/mixer.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

namespace {

using namespace content;
using testing::ElementsAre;

class Rules : public SceneTest {
protected:
    Rules() {
        SceneInputState::SetKeyboardSource([this] { return keyboard; });
    }
    ~Rules() override { SceneInputState::SetKeyboardSource({}); }

    /// Exactly these keys are down from now on.
    void Hold(std::string_view keys) {
        keyboard = {};
        for (const char key : keys) keyboard[key] = 0x80;
    }

    ZwsIndex AddBall(std::string name, const Vec3& position, float mass = 1, std::optional<ZwsIndex> hitEffect = {}) {
        return file.Add(ZwsSimplex{.name = std::move(name),
                                   .shape = ZwsShape::Sphere,
                                   .mass = mass,
                                   .collisionMesh = mesh,
                                   .position = position,
                                   .radius = 0.5f,
                                   .hitEffect = hitEffect});
    }

    SceneInputState::Keyboard keyboard{};
    ZwsIndex mesh = file.Add(BoxItem({1, 1, 1}, 10));
};

TEST_F(Rules, TheKeySnapshotMapsCodesToBitsAndIgnoresToggles) {
    Hold(
        "\x10"
        "A\x25\x24\x77");
    keyboard['Z'] = 0x01;
    Step(1);
    Hold("");
    Step(1);
    EXPECT_EQ(scene.Input().Previous(), 0x1u | 0x40 | 0x20 | 0x20000 | 0x2000000);
    EXPECT_EQ(scene.Input().Current(), 0u);
}

TEST_F(Rules, InputTriggersAnswerToHeldOrPressedKeys) {
    for (const std::uint32_t mode : {0, 7}) {
        for (const SceneKeys keys : {SceneKeys{kSceneKeyA}, SceneKeys{0}}) file.Add(ZwsInputTrigger{keys, mode});
    }
    ASSERT_TRUE(Load(file));

    std::vector<std::string> history(4);
    for (const char* keys : {"", "A", "A", "AZ", "Z"}) {
        Hold(keys);
        Step(1);
        for (int i = 0; i < 4; ++i)
            history[i] += scene.Schedules().Triggers()[i]->IsSatisfied(scene.Input()) ? 'x' : '.';
    }
    EXPECT_THAT(history, ElementsAre(".xxx.", "x....", ".x...", "x.x.x"));
}

TEST_F(Rules, AScheduleFiresOncePerStepWhenAnyGroupIsWhole) {
    const ZwsIndex a = file.Add(ZwsInputTrigger{kSceneKeyA});
    const ZwsIndex s = file.Add(ZwsInputTrigger{kSceneKeyS});
    const ZwsIndex z = file.Add(ZwsInputTrigger{kSceneKeyZ});
    const ZwsIndex push = file.Add(ZwsImpulseAction{.simplex = AddBall("ball", {}), .force = Vec3{2, 0, 0}});
    file.Add(ZwsSchedule{.groups = {{a, s}, {z}}, .actions = {push}});
    ASSERT_TRUE(Load(file));

    for (const auto& [keys, force] : {std::pair{"A", 0.f}, {"AS", 2.f}, {"Z", 2.f}, {"ASZ", 2.f}}) {
        Find("ball").GetBody()->SetForce({});
        Hold(keys);
        scene.FrameMove(kStep);
        EXPECT_THAT(Find("ball").GetBody()->GetForce(), IsAt(force, 0, 0)) << keys;
    }
}

TEST_F(Rules, ActionsUseCameraAxesChangeMotionsAndPassOverWhatIsMissing) {
    const ZwsIndex ball = AddBall("ball", {});
    const ZwsIndex actor =
        file.Add(ZwsSimplex{.name = "actor", .motionSet = file.Add(ZwsMotionSet{.motions = {{}, {}}})});
    file.Add(ZwsSchedule{.groups = {{}},
                         .actions = {file.Add(ZwsImpulseAction{ball, 2, Vec3{0, 0, 1}}),
                                     file.Add(ZwsImpulseAction{ball, 1, Vec3{5, 5, 5}}),
                                     file.Add(ZwsImpulseAction{actor, 0, Vec3{1, 1, 1}}), file.Add(ZwsImpulseAction{}),
                                     file.Add(ZwsMotionAction{actor, 1}), file.Add(ZwsMotionAction{actor})}});
    file.Add(ZwsSchedule{.groups = {{file.Add(ZwsCollisionTrigger{})}, {file.Add(ZwsCollisionTrigger{{actor}})}},
                         .actions = {0}});
    ASSERT_TRUE(Load(file));

    const Mat4 lookingDown = Mat4::RotationX(kPi / 2) * Mat4::Translation({7, 8, 9});
    agSetViewMatrix(InverseRigid(lookingDown));
    scene.FrameMove(kStep);
    EXPECT_THAT(Find("ball").GetBody()->GetForce(), IsAt(0, 1, 0));
    EXPECT_EQ(Find("actor").GetCurrentMotionIndex(), 1);

    container.Clear();
    scene.FrameMove(kStep);
}

TEST_F(Rules, CollisionTriggersFollowContactsAsTheyBeginAndEnd) {
    const ZwsIndex ball = AddBall("ball", {0, 5, 0});
    const ZwsIndex listed = AddBall("listed", {10, 0, 0}, 0);
    AddBall("unlisted", {20, 0, 0}, 0);
    for (const std::uint32_t mode : {0, 1, 2, 3}) file.Add(ZwsCollisionTrigger{{ball, listed}, mode});
    ASSERT_TRUE(Load(file));
    const auto satisfied = [&] {
        std::string marks;
        for (const auto& trigger : scene.Schedules().Triggers())
            marks += trigger->IsSatisfied(scene.Input()) ? 'x' : '.';
        return marks;
    };
    const auto satisfiedAt = [&](float x) {
        Find("ball").SetPositionPhys({x, 0.9f, 0});
        Find("ball").GetBody()->SetLinearVel({0, -1, 0});
        Step(2);
        return satisfied();
    };

    EXPECT_EQ(satisfiedAt(10), "x.x.");
    EXPECT_EQ(satisfiedAt(0), "....");
    EXPECT_EQ(satisfiedAt(20), ".xx.");
    container.RemoveSimplex(Find("unlisted"));
    EXPECT_EQ(satisfied(), "....");
}

TEST_F(Rules, KeysMoveJointStopsAndSetSpins) {
    const ZwsIndex wheel = AddBall("wheel", {});
    file.Add(ZwsObject{
        .constraints = {file.Add(ZwsConstraint{.name = "hinge", .type = ZwsJoint::Hinge, .firstBody = wheel})},
        .controllers = {file.Add(ZwsController{.name = "motor", .simplex = wheel}),
                        file.Add(ZwsController{.name = "latch"})},
        .controllerBindings = {{0, 3, 4, kSceneKeyA, kSceneKeyZ}, {1, 3, 4, kSceneKeyA, kSceneKeyZ, false}},
        .jointBindings = {{.constraint = 0,
                           .low = -1,
                           .high = 1,
                           .start = 0.25f,
                           .increaseKeys = kSceneKeyA,
                           .decreaseKeys = kSceneKeyX,
                           .rate = 2}}});
    ASSERT_TRUE(Load(file));
    const auto after = [&](const char* keys) {
        Hold(keys);
        scene.FrameMove(0.25f);
        const auto& hinge = Find<ConstraintElement>("hinge");
        EXPECT_EQ(hinge.GetLowStop(0), hinge.GetHighStop(0));
        const auto spin = [&](const char* name) {
            return Find<ControllerElement>(name).GetSpinController()->GetTarget();
        };
        return std::vector{*hinge.GetLowStop(0), spin("motor"), spin("latch")};
    };

    EXPECT_THAT(after(""), ElementsAre(0.25f, 0, 0));
    EXPECT_THAT(after("A"), ElementsAre(0.75f, 3, 3));
    EXPECT_THAT(after("AZ"), ElementsAre(1, -4, -4));
    EXPECT_THAT(after("X"), ElementsAre(0.5f, 0, -4));
}

TEST_F(Rules, AHitSpawnsTheEffectsOfBothSidesOnceByItsStrength) {
    const ZwsIndex effect = file.Add(ZwsEffect{.mesh = mesh});
    AddBall("ball", {0, 5, 0}, 1, effect);
    AddBall("bell", {}, 0, effect);
    AddBall("post", {10, 0, 0}, 0);
    ASSERT_TRUE(Load(file));
    const auto levelsOfHit = [&](float x, float speed) {
        Find("ball").SetPositionPhys({0, 5, 0});
        Find("ball").GetBody()->SetLinearVel({});
        Step(5);
        scene.Effects().Clear();
        Find("ball").SetPositionPhys({x, 0.99f, 0});
        Find("ball").GetBody()->SetLinearVel({0, -speed, 0});
        Step(2);
        std::vector<float> levels;
        for (const auto& instance : scene.Effects().Instances()) {
            EXPECT_THAT(instance->GetPosition(), IsAt(x, 0.4f, 0, 0.3f));
            levels.push_back(instance->level);
        }
        return levels;
    };
    const auto about = [](float level) { return testing::FloatNear(level, 0.02f); };

    EXPECT_THAT(levelsOfHit(0, 10), ElementsAre(about(0.5f), about(0.25f)));
    EXPECT_THAT(levelsOfHit(10, 4), ElementsAre(about(0.4f)));
    EXPECT_THAT(levelsOfHit(10, 12), ElementsAre(1.0f));
    EXPECT_THAT(levelsOfHit(10, 0.4f), ElementsAre());
}

TEST_F(Rules, AnEffectLastsAsLongAsItsModelsAnimation) {
    file.Add(ZwsEffect{.mesh = mesh});
    ASSERT_TRUE(Load(file));
    EffectInstance& effect = scene.Effects().Spawn(*scene.EffectTemplates().At(0));
    const EffectId id = effect.GetId();
    effect.SetPosition({0, -2, 0});

    scene.FrameMove(0.25f);
    ASSERT_EQ(scene.Effects().Find(id), &effect);
    agUpdateAllNodes();
    EXPECT_THAT(effect.GetSimplex()->GetModel()->nodes[0]->WorldPosition(), IsAt(7.5f, 2, 0));

    scene.FrameMove(0.25f);
    EXPECT_NE(scene.Effects().Spawn(*scene.EffectTemplates().At(0)).GetId(), id);
    EXPECT_EQ(scene.Effects().Find(id), nullptr);
}

TEST(SoundEffects, PlayFromTheBankInTheSceneFileAtTheInstancesLevel) {
    audio::Mixer mixer;
    const UvsoundInitParams params{.groupCount = 1,
                                   .channelCount = 4,
                                   .bankCount = 1,
                                   .window = &mixer,
                                   .listenerMode = UvsoundListenerMode::Mixer3D,
                                   .offlineMixer = &mixer};
    ASSERT_TRUE(UvFile_Init() && Uvsound_Init(&params));
    {
        TestStage stage;
        ZwsWriter file;
        const auto wave = [](std::int16_t sample) { return WriteWav(std::vector<std::int16_t>(800, sample), 8000); };
        file.Add(
            ZwsEffect{.sound = file.Add(ZwsSound{.bank = WriteGsdBank({wave(0), wave(10000)})}), .soundNumber = 1});
        ASSERT_TRUE(stage.Load(file));
        const auto peakAt = [&](float level) {
            stage.scene.Effects().Spawn(*stage.scene.EffectTemplates().At(0)).level = level;
            stage.Step(1);
            EXPECT_TRUE(stage.scene.Effects().Instances().empty());
            Uvsound_Update();
            return std::ranges::max(mixer.Render(20000));
        };

        const int loud = peakAt(1);
        EXPECT_GT(loud, 1000);
        EXPECT_NEAR(peakAt(0.5f), loud / 2, loud / 10);
    }
    Uvsound_Term();
    UvFile_Term();
}

}  // namespace
