#include <gmock/gmock.h>

#include <set>

#include "content/formats/model/model_builder.h"
#include "core/app/catch_upkeep.h"
#include "core/app/object_setup.h"
#include "core/app/scene_drawing.h"
#include "core/app/screen_projection.h"
#include "core/app/sensor_entry.h"
#include "core/app/small_stage.h"
#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_effect.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_time_manager.h"
#include "physics/engine/joints/zyn_joint.h"
#include "physics/game/data_mng.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene_files.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/render_lists.h"
#include "renderer/particles/emitter.h"
#include "support/gfx/pictures.h"

namespace {

using platform::MouseButton;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

constexpr double kStep = 1.0f / 33.0f;
const test::GameOptions kAlone{.draw = false};
const test::GameOptions kNetworked{.words = {"lb", "rs", "cs", "lgcnt", "1"}, .draw = false};

class StageTest : public SmallStageTest {
protected:
    ElementContainer& Container() { return Frame().GetScene()->Container(); }

    std::vector<std::string> ElementNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Container().GetElementCount(); ++i)
            names.push_back(Container().GetElementByIndex(i)->GetName());
        return names;
    }

    CNetTag* Create(eIdKey kind, int id, std::int32_t modelKind = model_kind::kStageObject) {
        return GetNetTagMng()->CreateTag({kind, id}, nullptr, false, modelKind);
    }

    ZynBody& BodyOf(int id) { return *GetFirstBody(*Frame().FindObject({ID_KEY_OBSTACLE, id})); }

    /// A camera five units in front of the crate, which is then in the middle of the picture.
    void LookAtCrate() {
        GetPelCameraMng()->SetMode(CameraMode::None);
        CameraElement& camera = Container().AddCamera(kGameLens);
        camera.SetPositionPhys(BodyOf(kCrate).Pose().position - Vec3{0, 0, 5});
        game->RunFrames(2);
    }

    /// Counts the simulation's steps in that many frames.
    int CountSteps(int frames, double frameSeconds) {
        int steps = 0;
        while (frames-- > 0) {
            Frame().stepped = false;
            game->RunFrame(frameSeconds);
            steps += Frame().stepped;
        }
        return steps;
    }

    double Lag() { return GetWorldTimeManager()->GetTime() - Frame().GetStepTime(); }
};

// Loading

TEST_F(StageTest, AThreadedLoadReportsEachMeshAndEndsLikeAnInlineOne) {
    StartAndLoad();
    const std::vector<std::string> inlineNames = ElementNames();
    Frame().EndStage();
    EXPECT_EQ(Frame().GetScene(), nullptr);

    Frame().StartLoad(true);
    Frame().StartLoad(true);
    std::set<int> progress;
    ASSERT_TRUE(game->RunUntil([&] {
        progress.insert(Frame().GetLoadProgress());
        return !Frame().IsLoading();
    }));
    EXPECT_THAT(progress, ElementsAre(0, 11, 22, 33, 44, 55, 66, 77, 88, 100));
    EXPECT_EQ(ElementNames(), inlineNames);
    EXPECT_EQ(Frame().GetStageObjectCount(), 5);
    EXPECT_TRUE(Frame().IsOutsideIdRange(0) && Frame().IsOutsideIdRange(6) && !Frame().IsOutsideIdRange(5));
}

TEST_F(StageTest, ALoadCanBeEndedAtAnyPointAndLeavesNothingBehind) {
    Start(kAlone);
    for (int frames = 0; frames < 20; ++frames) {
        Frame().StartLoad(true);
        game->RunFrames(frames);
        Frame().RequestEndStage();
        game->RunFrames();
        ASSERT_FALSE(Frame().IsLoading() || Frame().IsStageLoaded() || Frame().GetWorld()) << frames;
        ASSERT_THAT(agGetMeshSetList(), IsEmpty()) << frames;
    }
    Frame().StartLoad(true);
    game->RunFrames(4);
    game->Window().PostClose();
    EXPECT_FALSE(game->RunFrames());
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

TEST_F(StageTest, AMissingOrBadFileIsNamedAndClosesTheWindow) {
    for (const char* name : {"light.mdx", "char_001.zws", "stage.zws"}) {
        installation.Write(std::string("data/media/") + name, "rubbish");
        Start().Frame().StartLoad(true);
        EXPECT_FALSE(game->RunFrames(30));
        EXPECT_THAT(game->FatalStops(), ElementsAre(HasSubstr(name)));
    }
}

TEST_F(StageTest, AnEmptyModelFileIsReportedAsMissing) {
    installation.Write("data/media/light.mdx", "");
    Start().Frame().StartLoad(true);
    EXPECT_FALSE(game->RunFrames(30));
    EXPECT_THAT(game->FatalStops(),
                ElementsAre(HasSubstr("指定されたモデルファイル（../data/media/light.mdx）が存在しません")));
}

TEST_F(StageTest, AReloadRebuildsThePlayedWorldAndKeepsTemplatesAndTime) {
    ASSERT_TRUE(StartPlaying(kAlone));
    const ObjectElement* box = Frame().FindZwsCacheEntry(true, "box.zws", 0);
    const double stepTime = Frame().GetStepTime();

    Frame().DeleteScene(true);
    Frame().SceneCreate(true);
    EXPECT_EQ(Frame().FindZwsCacheEntry(true, "box.zws", 0), box);
    EXPECT_EQ(Frame().GetStepTime(), stepTime);
    EXPECT_EQ(GetNetTagMng()->Count(ID_KEY_DOLL), 0);
    EXPECT_EQ(Frame().GetZwsCacheCount(false), 5);

    Frame().EndStage();
    EXPECT_EQ(Frame().GetStepTime(), 0.0);
    EXPECT_EQ(FindClientWorld(), nullptr);
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

// Objects

TEST_F(StageTest, NameMarkersSetTheTagsFlags) {
    StartAndLoad();
    const auto flags = [this](int id) {
        const NET_TAG& record = Create(ID_KEY_OBSTACLE, id)->record;
        return std::tuple(record.catchable, record.climbable, record.hitCheckFlag);
    };
    EXPECT_EQ(flags(kGround), std::tuple(false, false, false));
    EXPECT_EQ(flags(kCrate), std::tuple(true, false, false));
    EXPECT_EQ(flags(kPost), std::tuple(false, false, false));
    EXPECT_EQ(flags(kWall), std::tuple(false, true, false));
    EXPECT_EQ(flags(kTrap), std::tuple(false, false, true));

    const NET_TAG& trap = GetNetTagMng()->Find(ID_KEY_OBSTACLE, kTrap)->record;
    EXPECT_EQ(trap.spawnModelKind, 3);
    EXPECT_EQ(trap.spawnPosition, (Vec3{1.5f, 2, 0.25f}));
    EXPECT_EQ(trap.spawnRotation, (Vec3{0, 1, 2}));
}

TEST_F(StageTest, AStageObjectCreatedTwiceKeepsOneTag) {
    StartAndLoad();
    const NET_TAG record{.key{ID_KEY_OBSTACLE, kCrate}};
    Frame().CreateObject(false, record, kStageFileName);
    const CNetTag* second = Frame().CreateObject(false, record, kStageFileName);
    EXPECT_THAT(Frame().FindObject(record.key)->BindingLists(), ElementsAre(testing::Pointer(second)));
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

TEST_F(StageTest, TemplatesAreLoadedOnDemandAndOnlyAMissStopsTheGame) {
    std::filesystem::copy(installation / "data/media/monolith.zws", installation / "data/media/extra.zws");
    StartAndLoad();
    const NET_TAG record{.key{ID_KEY_OBSTACLE, 50}};
    EXPECT_NE(Frame().CreateObject(true, record, "extra.zws"), nullptr);
    EXPECT_FALSE(Frame().LoadZwsCache(true, "missing.zws"));
    EXPECT_EQ(Frame().GetZwsCacheCount(true), 6);
    EXPECT_THAT(game->FatalStops(), IsEmpty());

    EXPECT_EQ(Frame().CreateObject(true, record, "missing.zws"), nullptr);
    EXPECT_THAT(game->FatalStops(), ElementsAre(HasSubstr("作成失敗"), "missing.zws"));
    EXPECT_EQ(Frame().CreateObject(true, record, nullptr), nullptr);
    EXPECT_EQ(Frame().CreateObject(false, record, kStageFileName), nullptr);
    EXPECT_EQ(Frame().CreateSensorObject(record, nullptr), nullptr);
    EXPECT_EQ(Frame().CreateSensorObject(record, "missing.zws"), nullptr);
    EXPECT_THAT(game->FatalStops(),
                ElementsAre(HasSubstr("作成失敗"), "missing.zws", HasSubstr("作成失敗"), HasSubstr("非キャッシュ領域"),
                            "オブジェクト取得失敗", "オブジェクト取得失敗"));
}

TEST_F(StageTest, AHandHoldsWhatItsRecordSaysUntilThatIsDeleted) {
    StartAndLoad();
    Create(ID_KEY_OBSTACLE, kCrate);
    Create(ID_KEY_DOLL, 1, model_kind::kPlayer);
    ObjectElement& doll = *Frame().FindObject({ID_KEY_DOLL, 1});
    const DataRow& row = GetDataMng().Rows(model_kind::kPlayer, TableKind::Attachers)[1];
    const ZynBody& hand = *FindElementRecord(doll, row.elementKey)->Body();
    const ZynJoint& joint = *FindAttachedRecord(doll, row.constraintKey);
    const SensorEntry characters[] = {{&doll}};
    const BindingRecord grab{.hands = 0b10,
                             .target{ID_KEY_OBSTACLE, kCrate},
                             .points{Vec3{}, Vec3{0, 0, -2}},
                             .elementKeys{0, static_cast<std::uint32_t>(row.elementKey)}};

    doll.record->binding = grab;
    UpdateCatches(Container(), characters);
    EXPECT_EQ(joint.OtherBody(hand), &BodyOf(kCrate));
    EXPECT_EQ(BodyOf(kCrate).Pose().position, hand.Pose().position + (Vec3{0, 0, -2}));

    doll.record->binding.hands = 0;
    UpdateCatches(Container(), characters);
    EXPECT_EQ(joint.GetBody(0), nullptr);

    doll.record->binding = grab;
    UpdateCatches(Container(), characters);
    Frame().FindObject(grab.target)->record->deleteTimer = ObjectRecord::kDeleteNow;
    jorDeleteScene_Object();
    EXPECT_FALSE(Frame().FindObject(grab.target) || GetNetTagMng()->FindByKey(grab.target) || joint.GetBody(0));
    EXPECT_EQ(doll.record->binding.target.id, 0);
    EXPECT_EQ(Frame().GetZwsCache(false).Find(kStageFileName, kCrate - 1), nullptr);
}

TEST_F(StageTest, ASensorIsAHiddenQuarterSizeMemberWithTheNextNumber) {
    installation.Write("data/media/probe.mds", BoxModel({2, 2, 2}));
    StartAndLoad();
    const ObjectKey key{ID_KEY_DOLL, 1};
    Create(key.kind, key.id, model_kind::kPlayer);
    ObjectElement& doll = *Frame().FindObject(key);
    std::int32_t lastNumber = 0;
    for (const SimplexElement* member : doll.Simplexes()) {
        if (member->GetPhysObject()) lastNumber = std::max(lastNumber, GetElementRecordKey(member->GetPhysObject()));
    }

    const SimplexElement* sensor = AddSensor(*Frame().GetScene(), doll, key, "probe.mds", false);
    ASSERT_NE(sensor, nullptr);
    const JOR_ZYN_REALOBJECT& record = *GetElementRecord(sensor->GetPhysObject());
    EXPECT_EQ(record.owner, key);
    EXPECT_GT(record.elementKey, lastNumber);
    EXPECT_EQ(FindElementRecord(doll, record.elementKey), sensor->GetPhysObject());
    EXPECT_FALSE(sensor->IsEnabled());
    EXPECT_FLOAT_EQ(sensor->GetBody()->Mass(), 0.8f);
    const AgMeshSet& model = *Frame().GetScene()->Meshes().Items().back()->GetMeshSet();
    EXPECT_EQ(model.image->meshes.at(0).bounds.max, (Vec3{0.25f, 0.25f, 0.25f}));
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

TEST_F(StageTest, AMonolithAppearsInARingAndBreaksInAFlashOfDust) {
    content::ModelBuilder sparks;
    sparks.AddEmitter({.node = sparks.AddNode("sparks"), .material = sparks.AddMaterial(Vec3{1, 1, 1})}, 1);
    content::ZwsWriter file;
    const content::ZwsIndex mesh = file.Add(content::ZwsMesh{.model = sparks.Write()});
    for (int kind = 0; kind <= 10; ++kind) file.Add(content::ZwsEffect{.name = std::to_string(kind), .mesh = mesh});
    installation.Write("data/media/effects.zws", file.Finish());
    WriteConfig("QUALITY=1\n");
    StartAndLoad();

    const auto create = [this](int id, std::int32_t modelKind) {
        NET_TAG record{.key{ID_KEY_OBSTACLE, id}};
        record.modelKind = modelKind;
        record.pendingParams.posA = {1, -2, 3};
        record.pendingParams.scale = 2.5f;
        Frame().CreateObject(true, record, modelKind == model_kind::kMonolith ? "monolith.zws" : "monolith_hahen.zws");
    };
    const auto& effects = Frame().GetScene()->Effects().Instances();
    const auto emitterOf = [&](int i) { return effects.at(i)->GetSimplex()->GetModel()->emitters.at(0); };

    create(50, model_kind::kMonolith);
    EXPECT_EQ(emitterOf(0)->Bounds().min, (Vec3{-3, -3, -3}));
    ASSERT_EQ(Frame().GetPostEffect()->Layers().size(), 1U);
    EXPECT_EQ(Frame().GetPostEffect()->Layers()[0].startCentre, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(Frame().GetPostEffect()->Layers()[0].size, 4.5f);
    EXPECT_FALSE(Frame().GetEffects()->IsFlashing());

    create(51, model_kind::kMonolithFragments);
    EXPECT_TRUE(Frame().GetEffects()->IsFlashing());
    std::vector<std::pair<std::string, float>> spawned;
    for (int i = 0; i < std::ssize(effects); ++i) {
        spawned.emplace_back(effects[i]->GetTemplate().GetName(), emitterOf(i)->scaleFactor);
        EXPECT_EQ(effects[i]->GetPosition(), (Vec3{1, -2, 3}));
    }
    EXPECT_THAT(spawned, ElementsAre(Pair("5", 1.0f), Pair("6", 2.5f), Pair("8", 5.0f)));
}

// Drawing

TEST_F(StageTest, TheGaugeShowsAboveACharacterInViewAndGoesWithIt) {
    StartAndLoad();
    Create(ID_KEY_OBSTACLE, kCrate);
    Create(ID_KEY_DOLL, 1, model_kind::kPlayer);
    ObjectElement& doll = *Frame().FindObject({ID_KEY_DOLL, 1});
    LookAtCrate();
    const auto gaugePixels = [&] {
        game->RunFrames(2);
        return test::CountPixels(game->Picture(), 0x00FF00, 8);
    };

    doll.Move({30, -0.5f, 20});
    EXPECT_EQ(gaugePixels(), 0);
    doll.Move({0, 1, 9});
    EXPECT_EQ(gaugePixels(), 16 * 4);
    EXPECT_TRUE(test::PixelIs(game->Picture(), 400, 300, 0x00FF00, 8));
    test::KeepPicture(game->Picture(), "gauge");

    GetNetTagMng()->RemoveAndRelease({ID_KEY_DOLL, 1});
    jorDeleteScene_Object();
    EXPECT_EQ(gaugePixels(), 0);
    EXPECT_EQ(std::tuple(GaugeValue(-5), GaugeValue(50), GaugeValue(15000)), std::tuple(0.0f, 0.5f, 100.0f));
}

TEST_F(StageTest, AStillGaugePictureHangsFromItsPointInTheClientsPixels) {
    // 4 x 4 white texels, after the header of an uncompressed top-down picture with alpha.
    Bytes white{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28};
    white.resize(white.size() + 4 * 4 * 4, 0xFF);
    installation.Write("data/image/white.tga", white);
    StartAndLoad();
    Create(ID_KEY_OBSTACLE, kCrate);
    LookAtCrate();
    const SensorEntry still{Frame().FindObject({ID_KEY_OBSTACLE, kCrate}),
                            _yatMakeSprite("../data/image/white.tga", 1, 1)};

    Vec3 point;
    for (int frame = 0; frame < 2; ++frame) {
        point = ProjectToScreen(BodyOf(kCrate).Pose().position - Vec3{0, 1, 0});
        still.DrawGauge();
        game->RunFrames();
    }
    const gfx::Image picture = game->Picture();
    test::KeepPicture(picture, "still-gauge");
    const int left = static_cast<int>(std::lround(point.x)), top = static_cast<int>(std::lround(point.y));
    EXPECT_EQ(test::CountPixels(picture, 0xFFFFFF, 8), 16);
    EXPECT_TRUE(test::PixelIs(picture, left, top, 0xFFFFFF, 8) &&
                test::PixelIs(picture, left + 3, top + 3, 0xFFFFFF, 8));
}

TEST(ShadowLists, WithoutADepthMapTheGroundOnlyReceives) {
    TestStage stage;
    content::ZwsWriter file;
    const content::ZwsIndex mesh = file.Add(BoxItem({1, 1, 1}));
    for (const char* name : {"old_jimen_2", "move", "moveA", "fading"}) {
        const auto member = file.Add(content::ZwsSimplex{.name = name, .collisionMesh = mesh, .displayMesh = mesh});
        file.Add(content::ZwsObject{.simplexes = {member}});
    }
    ASSERT_TRUE(stage.Load(file));
    ObjectRecord fading{.recordWord = ObjectRecord::kFadingLook};
    stage.container.Objects().back()->record = &fading;
    const auto model = [&](const char* name) { return stage.Find(name).GetModel(); };

    const ShadowLists silhouettes = CollectShadowLists(stage.scene, false);
    EXPECT_THAT(silhouettes.receivers, ElementsAre(model("old_jimen_2"), model("move")));
    EXPECT_THAT(silhouettes.casters, ElementsAre(model("moveA")));
    const ShadowLists depths = CollectShadowLists(stage.scene, true);
    EXPECT_THAT(depths.receivers, testing::SizeIs(3));
    EXPECT_EQ(depths.casters, depths.receivers);
}

// Stepping

TEST_F(StageTest, TenSecondsTake330StepsAtAnyFrameRate) {
    ASSERT_TRUE(StartPlaying(kAlone));
    ASSERT_TRUE(game->RunUntil([this] { return Lag() < kStep; }));
    EXPECT_NEAR(CountSteps(600, 1.0 / 60), 330, 1);
    EXPECT_NEAR(CountSteps(2400, 1.0 / 240), 330, 1);
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

TEST_F(StageTest, AloneALongFrameTakesOneStepAndGivesTheRestUp) {
    ASSERT_TRUE(StartPlaying(kAlone));
    const float simulated = Frame().GetWorld()->Time();
    game->RunFrame(10 * kStep);
    EXPECT_NEAR(Frame().GetWorld()->Time() - simulated, kStep, 1e-4);
    EXPECT_THAT(Lag(), testing::AllOf(testing::Gt(3 * kStep), testing::Le(4 * kStep)));
}

TEST_F(StageTest, ANetworkedRunNeverSkipsTime) {
    ASSERT_TRUE(StartPlaying(kNetworked));
    ASSERT_TRUE(game->RunUntil([this] { return Frame().GetStepTime() > 1.0; }));
    const double behind = Frame().GetStepTime() - 10 * kStep;
    Frame().SetStepTime(behind);
    game->RunFrames();
    EXPECT_DOUBLE_EQ(Frame().GetStepTime(), behind + kStep);
    EXPECT_THAT(game->FatalStops(), IsEmpty());
}

TEST_F(StageTest, AStepTimeAheadOfTheWorldTimeStopsTheGame) {
    ASSERT_TRUE(StartPlaying(kAlone));
    Frame().SetStepTime(GetWorldTimeManager()->GetTime() + 31);
    EXPECT_THAT(game->FatalStops(), ElementsAre(HasSubstr("逆時間発生！")));
    EXPECT_FALSE(game->RunFrames());
}

TEST_F(StageTest, AStepTimeMoreThanThirtySecondsAheadIsTakenBackToTheWorldTime) {
    ASSERT_TRUE(StartPlaying(kAlone));
    // The world's clock is put back under a step time that it had reached, so that after a frame of a (binary)
    // 1/32 s the step time lies exactly 30 s, then 30.5 s, ahead.
    constexpr double kFrame = 1.0 / 32.0;
    GetWorldTimeManager()->SetTime(40.0);
    Frame().SetStepTime(40.0);
    for (const auto& [worldTime, stops] : {std::pair(10.0, false), std::pair(9.5, true)}) {
        GetWorldTimeManager()->SetTime(worldTime - kFrame);
        game->RunFrame(kFrame);
        ASSERT_EQ(GetWorldTimeManager()->GetTime(), worldTime);
        EXPECT_EQ(Frame().GetStepTime(), stops ? worldTime : 40.0) << worldTime;
    }
    EXPECT_THAT(game->FatalStops(), ElementsAre(HasSubstr("消化時間の巻き戻りが発生しました。致命的なバグ 30.5")));
}

// The mouse

TEST_F(StageTest, AloneTheMouseLiftsAnObstacleAndThrowsItAwayFromTheCamera) {
    ASSERT_TRUE(StartPlaying(kAlone));
    LookAtCrate();
    ZynBody& crate = BodyOf(kCrate);
    const Vec3 eye = crate.Pose().position - Vec3{0, 0, 5};

    game->MoveMouse({400, 300});
    game->SetButton(MouseButton::Left, true);
    game->MoveMouse({400, 100});
    game->RunSeconds(2);
    EXPECT_NEAR(ProjectToScreen(crate.Pose().position).y, 100, 15);

    const Vec3 away = Normalized(crate.Pose().position - eye);
    game->SetButton(MouseButton::Right, true);
    while (CountSteps(1, 1.0 / 60) == 0) {
    }
    // The velocity has been damped since; the way it went in that step has not.
    EXPECT_NEAR(Dot(crate.NextPose().position - crate.Pose().position, away) / kStep, 20, 0.5);
}

TEST_F(StageTest, InANetworkedRunTheMouseMovesNothing) {
    ASSERT_TRUE(StartPlaying(kNetworked));
    LookAtCrate();
    game->MoveMouse({400, 300});
    game->SetButton(MouseButton::Left, true);
    game->SetButton(MouseButton::Right, true);
    const double start = Frame().GetStepTime();
    ASSERT_TRUE(game->RunUntil([&] { return Frame().GetStepTime() > start + 0.5; }));
    EXPECT_LT(Length(BodyOf(kCrate).Pose().position - Vec3{30, -0.5f, 30}), 0.1f);
}

TEST_F(StageTest, ARightDragTurnsTheFollowCameraAndTheWheelMovesIt) {
    StartAndLoad(kAlone);
    const CameraOperator_Chaos& rig = GetPelCameraMng()->EnsureWqCamera()->GetOperator();
    const float yaw = rig.yaw;
    Frame().reverseCamera = true;
    game->MoveMouse({100, 100});
    game->SetButton(MouseButton::Right, true);
    game->MoveMouse({130, 500});
    game->SetButton(MouseButton::Right, false);
    game->MoveMouse({700, 100});
    game->Window().Post(platform::WheelTurned{.delta = 120});
    game->RunFrames();
    EXPECT_NEAR(rig.yaw, yaw - 0.3f, 1e-5f);
    EXPECT_NEAR(rig.pitch, -0.9424779f, 1e-5f);
    EXPECT_NEAR(rig.distance, 3.76f, 1e-5f);
}

}  // namespace
