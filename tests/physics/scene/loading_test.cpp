#include <functional>

#include "content/formats/model/model_builder.h"
#include "core/tools/model_bake/model_bake.h"
#include "physics/scene/loading/media_path.h"
#include "physics/scene/loading/surface_lookup.h"
#include "physics/scene/scene_test.h"
#include "physics/surface/surface_cache.h"
#include "platform/os/file.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/mesh_set.h"
#include "support/temp_dir.h"

namespace {

using namespace content;
using Loading = SceneTest;

/// A file with every kind of record.
ZwsWriter WholeScene() {
    ZwsWriter file;
    ZwsObject object = AddChainParts(file, 2);
    const ZwsIndex sound = file.Add(ZwsSound{.name = "bank", .bank = {1, 2, 3, 4}});
    const ZwsIndex effect =
        file.Add(ZwsEffect{.name = "spark", .mesh = 1, .sound = sound, .soundNumber = 3, .level = 0.5f});
    const ZwsIndex floor = file.Add(ZwsSimplex{.name = "floor",
                                               .collisionMesh = 1,
                                               .displayMesh = 1,
                                               .position = Vec3{0, 9, 0},
                                               .bounce = 0.3f,
                                               .enabled = false,
                                               .hitEffect = effect});
    object.controllers = {file.Add(ZwsController{.simplex = 0})};
    object.cameras = {
        file.Add(ZwsCamera{.name = "eye", .projection = std::array{0.2f, 0.15f, 0.135f, 100.f}, .target = floor})};
    object.lights = {file.Add(ZwsLight{.name = "lamp",
                                       .type = ZwsLightType::Point,
                                       .position = Vec3{1, 2, 3},
                                       .colour = Vec3{1, 0, 0},
                                       .parameter = 20})};
    object.controllerBindings = {{.controller = 0}};
    object.jointBindings = {{.constraint = 0}};
    const ZwsIndex chain = file.Add(object);
    file.Add(ZwsSchedule{.groups = {{file.Add(ZwsInputTrigger{})}, {file.Add(ZwsCollisionTrigger{{0, floor}})}},
                         .actions = {file.Add(ZwsImpulseAction{0}), file.Add(ZwsMotionAction{object.root, 1})},
                         .object = chain});
    return file;
}

std::size_t ItemCount(Scene& scene) {
    const ScheduleManager& rules = scene.Schedules();
    return scene.Container().GetElementCount() + scene.Meshes().Count() + scene.MotionSets().Count() +
           scene.Sounds().Count() + scene.EffectTemplates().Count() + rules.Triggers().size() + rules.Actions().size() +
           rules.Schedules().size();
}

TEST_F(Loading, BuildsEveryKindOfRecordAndRenamesASecondCopy) {
    ASSERT_TRUE(Load(WholeScene()));
    EXPECT_EQ(ItemCount(scene), 19u);
    ASSERT_TRUE(Load(WholeScene()));

    SimplexElement& floor = Find("floor_001");
    EXPECT_EQ(floor.GetBody(), nullptr);
    EXPECT_EQ(floor.GetDisplayMesh()->GetName(), "mesh001_001");
    EXPECT_EQ(floor.GetPhysObject()->material.bounce, 0.3f);
    EXPECT_NE(floor.GetModel()->drawFlags, 0u);
    EXPECT_EQ(floor.GetHitEffect()->GetName(), "spark_001");
    EXPECT_EQ(floor.GetHitEffect()->level, 0.5f);
    EXPECT_EQ(Find("limb0_001").GetModel(), nullptr);
    EXPECT_EQ(Find<CameraElement>("eye_001").GetTarget(), &floor);
    EXPECT_EQ(Find<CameraElement>("eye_001").GetProjection().nearZ, 0.135f);
    EXPECT_EQ(Find<LightElement>("lamp_001").GetLight()->range, 20);
    EXPECT_THAT(Find<LightElement>("lamp_001").GetNode()->local[3].Xyz(), IsAt(1, -2, 3));
    EXPECT_EQ(scene.Schedules().Schedules()[1]->object.Get(), container.Objects()[1].get());

    container.CloneObject(*container.Objects()[0]);
    Step(10);
    EXPECT_EQ(Find("skin_001").GetCurrentMotionIndex(), 1);
    EXPECT_EQ(Find("skin_002").GetCurrentMotionIndex(), 0);
}

TEST_F(Loading, ReadsHandWrittenTagsPastUnknownOnes) {
    RecordWriter out;
    out.BeginParent(0x0010);
    out.WriteListEnd();
    out.BeginParent(0x0100);
    out.WriteFields(0x0101, 1u);
    out.BeginParent(0x7777);
    out.WriteFields(0x0102, 9.0f);
    out.WriteListEnd();
    out.WriteFields(0x0005, "ball");
    out.WriteFields(0x7778, 1u);
    out.WriteFields(0x0102, 0.001f);
    out.WriteFields(0x0103, 0u);
    out.WriteFields(0x0107, 2.0f);
    out.WriteFields(0x0106, 0.f, -1.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f);
    out.WriteListEnd();
    ASSERT_TRUE(ZwsLoader::Load(scene, out.Finish()));

    const PhysObject& ball = *Find("ball").GetPhysObject();
    EXPECT_EQ(ball.Body()->Mass(), 0.001f);
    EXPECT_EQ(ball.GetBoundingRadius(), 2);
    EXPECT_EQ(ball.material.friction, 1);
    EXPECT_THAT((ball.GetRotation() * Vec3{1, 0, 0}), IsAt(0, 1, 0));
}

TEST_F(Loading, ABadIndexOrImageFailsAndLeavesTheSceneAsItWas) {
    constexpr ZwsIndex kBad = 99;
    const auto with = [](const auto& item) {
        ZwsWriter bad = WholeScene();
        bad.Add(item);
        return bad;
    };
    const ZwsWriter files[] = {
        with(ZwsMesh{.model = {1, 2, 3}}),
        with(ZwsMesh{.surface = {1, 2, 3}}),
        with(ZwsMotionSet{.motions = {{.image = {1}}}}),
        with(ZwsSound{.bank = {1, 2}, .bankSize = 3}),
        with(ZwsEffect{.mesh = kBad}),
        with(ZwsEffect{.sound = 1}),
        with(ZwsSimplex{.collisionMesh = kBad}),
        with(ZwsSimplex{.displayMesh = ~0u}),
        with(ZwsSimplex{.motionSet = 1}),
        with(ZwsSimplex{.hitEffect = 1}),
        with(ZwsConstraint{.firstBody = kBad}),
        with(ZwsConstraint{.secondBody = kBad}),
        with(ZwsController{.simplex = kBad}),
        with(ZwsCamera{.target = kBad}),
        with(ZwsObject{.simplexes = {kBad}}),
        with(ZwsObject{.constraints = {1}}),
        with(ZwsObject{.controllers = {1}}),
        with(ZwsObject{.cameras = {1}}),
        with(ZwsObject{.lights = {1}}),
        with(ZwsObject{.root = kBad}),
        with(ZwsObject{.link = kBad}),
        with(ZwsObject{.bones = {{kBad, 0}}}),
        with(ZwsObject{.controllerBindings = {{.controller = 0}}}),
        with(ZwsObject{.jointBindings = {{.constraint = 0}}}),
        with(ZwsCollisionTrigger{{0, kBad}}),
        with(ZwsImpulseAction{kBad}),
        with(ZwsMotionAction{kBad}),
        with(ZwsSchedule{.groups = {{2}}}),
        with(ZwsSchedule{.actions = {2}}),
        with(ZwsSchedule{.object = 1}),
    };
    ASSERT_TRUE(Load(WholeScene()));
    const std::size_t before = ItemCount(scene);
    agSetProjection(4, 3, 2, 50);
    const Mat4 projection = agState().projection;

    for (const ZwsWriter& bad : files) {
        EXPECT_FALSE(Load(bad)) << "case " << &bad - files;
        ASSERT_EQ(ItemCount(scene), before);
    }
    EXPECT_EQ(agState().projection, projection);
    EXPECT_EQ(agGetActiveCamera(), Find<CameraElement>("eye").GetCamera());
    Step(3);
}

TEST_F(Loading, RefusesEveryTruncationOfTheFileAndOfEachValue) {
    const Bytes image = WholeScene().Finish();
    for (std::size_t size = 0; size < image.size(); ++size) {
        ASSERT_FALSE(ZwsLoader::Load(scene, Bytes(image.begin(), image.begin() + size))) << size;
    }

    const std::vector<Record> records = *ReadRecords(image);
    for (int victim = 0, values = 1; victim < values; ++victim) {
        RecordWriter out;
        values = 0;
        const std::function<void(const std::vector<Record>&)> copy = [&](const auto& list) {
            for (const Record& record : list) {
                if (!record.isParent) {
                    out.WriteValue(record.tag, record.value.first(record.value.size() - (values++ == victim)));
                    continue;
                }
                out.BeginParent(record.tag);
                copy(record.children);
                out.WriteListEnd();
            }
        };
        copy(records);
        ASSERT_FALSE(ZwsLoader::Load(scene, out.Finish())) << "value " << victim;
    }
    EXPECT_EQ(ItemCount(scene), 0u);
}

TEST_F(Loading, RefusesAJointAboutNoAxisOrAtNoPointButOnlyWhereItsTypeTakesThem) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr std::uint16_t kAnchor = 0x0105, kFirstAxis = 0x0123, kSecondAxis = 0x0124;
    constexpr std::uint32_t kBall = 1, kHinge = 2, kUniversal = 3, kSlider = 4, kFixed = 5;
    // Two balls and a joint between them at x = 0.5 about z and y, whose last field is the one under test.
    const auto joint = [](std::uint32_t type, std::uint16_t tag, const Vec3& value) {
        RecordWriter out;
        out.BeginParent(0x0010);
        out.WriteListEnd();
        for (const float x : {0.0f, 1.0f}) {
            out.BeginParent(0x0100);
            out.WriteFields(0x0101, 1u);
            out.WriteFields(0x0102, 1.0f);
            out.WriteFields(0x0103, 0u);
            out.WriteFields(0x0107, 0.25f);
            out.WriteFields(0x0105, x, 0.0f, 0.0f);
            out.WriteListEnd();
        }
        out.BeginParent(0x0120);
        out.WriteFields(0x0101, type);
        out.WriteFields(0x0121, 0u);
        out.WriteFields(0x0122, 1u);
        out.WriteFields(kAnchor, 0.5f, 0.0f, 0.0f);
        out.WriteFields(kFirstAxis, 0.0f, 0.0f, 1.0f);
        out.WriteFields(kSecondAxis, 0.0f, 1.0f, 0.0f);
        out.WriteFields(tag, value.x, value.y, value.z);
        out.WriteListEnd();
        return out.Finish();
    };
    struct Case {
        std::uint32_t type;
        std::uint16_t tag;
        Vec3 value;
        bool loads;
    };
    const Case cases[] = {
        {kHinge, kFirstAxis, {0, 0, 0}, false},        {kHinge, kFirstAxis, {1e-6f, 0, 0}, false},
        {kHinge, kFirstAxis, {kNaN, 0, 1}, false},     {kHinge, kFirstAxis, {0, kInfinity, 0}, false},
        {kHinge, kAnchor, {kNaN, 0, 0}, false},        {kHinge, kAnchor, {0, 0, -kInfinity}, false},
        {kUniversal, kSecondAxis, {0, 0, 0}, false},   {kUniversal, kSecondAxis, {0, kNaN, 0}, false},
        {kBall, kAnchor, {kNaN, 0, 0}, false},         {kSlider, kFirstAxis, {0, 0, 0}, false},
        {kHinge, kSecondAxis, {0, 0, 0}, true},        {kHinge, kSecondAxis, {0, kNaN, 0}, true},
        {kBall, kFirstAxis, {kNaN, kNaN, kNaN}, true}, {kBall, kSecondAxis, {0, 0, 0}, true},
        {kSlider, kAnchor, {0, kInfinity, 0}, true},   {kSlider, kSecondAxis, {0, 0, 0}, true},
        {kFixed, kAnchor, {kNaN, 0, 0}, true},         {kFixed, kFirstAxis, {0, 0, 0}, true},
    };
    for (const auto& [type, tag, value, loads] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", " << std::hex << tag << std::dec << ": " << value.x
                                        << ", " << value.y << ", " << value.z);
        TestStage stage;
        EXPECT_EQ(ZwsLoader::Load(stage.scene, joint(type, tag, value)), loads);
        ASSERT_EQ(ItemCount(stage.scene), loads ? 4u : 0u);
        if (!loads) continue;
        // What the type passes over leaves the joint sound.
        stage.Step(10);
        EXPECT_THAT(stage.container.Simplexes()[1]->GetPositionPhys(), IsAt(1, 0, 0));
    }

    ASSERT_TRUE(ZwsLoader::Load(scene, joint(kHinge, kFirstAxis, {0, 2, 0})));
    EXPECT_EQ(container.Constraints()[0]->GetAxis(0), (Vec3{0, 1, 0}));
}

TEST_F(Loading, ASimplexClaimedByTwoObjectsIsDeletedOnce) {
    ZwsObject chain = AddChainParts(file, 2);
    chain.simplexes.push_back(0);
    file.Add(chain);
    file.Add(chain);
    ASSERT_TRUE(Load(file));

    container.RemoveObject(*container.Objects()[1]);
    Step(2);
    EXPECT_EQ(container.GetElementCount(), 1);
}

TEST(SurfaceCacheName, ReplacesOnlyTheFilesOwnExtension) {
    EXPECT_EQ(SurfaceCacheName("rock.a.mds", {1, 1, 1}), "rock.a.zts");
    EXPECT_EQ(SurfaceCacheName("rock.mds", {2, 1, 0.5f}), "rock_2.000000_1.000000_0.500000.zts");
    EXPECT_EQ(SurfaceCacheName("..\\set.1\\rock", {1, 1, 1}), "..\\set.1\\rock.zts");
    EXPECT_EQ(SurfaceCacheName("rock", {1, 1, 1}), "rock.zts");
    EXPECT_EQ(SurfaceCacheName("rock", {2, 1, 0.5f}), "rock_2.000000_1.000000_0.500000.zts");
}

class SurfaceLookup : public SceneTest {
protected:
    SurfaceLookup() {
        ModelBuilder model;
        const int node = model.AddNode("rock", kNoIndex, {.position = {0, 3, 0}});
        model.AddMesh("rock", node).AddBox(model.AddMaterial(Vec3{0.5f, 0.5f, 0.5f}), {}, {1, 1, 1});
        image = model.Write();
        root.Write("bin/keep", "");
        root.Enter("bin");
    }

    MeshElement& LookUp() {
        MeshElement& mesh = scene.Meshes().CreateMesh(image);
        BuildSurfaceWithDefaults(mesh, "rock.mds", {1, 2, 1});
        return mesh;
    }

    TempDir root;
    Bytes image;
};

TEST_F(SurfaceLookup, BuildsOnceThenReadsTheCacheUnlessThatIsBroken) {
    const std::string cacheName = "rock_1.000000_2.000000_1.000000.zts";
    const auto log = root.Write("data/media/rock.txt", "");
    EXPECT_FALSE(MediaPath().LoadFile("rock.txt"));

    const MeshElement& built = LookUp();
    const Bytes cache = EncodeSurfaceCache(*built.surface);
    EXPECT_THAT(built.offset, IsAt(0, -6, 0));
    EXPECT_THAT(built.surface->boxMax, IsAt(1, 2, 1));
    EXPECT_EQ(MediaPath().LoadFile(cacheName), cache);
    EXPECT_THAT(*platform::ReadTextFile(log), testing::HasSubstr("Build Surface Start"));

    std::filesystem::remove(log);
    EXPECT_EQ(EncodeSurfaceCache(*LookUp().surface), cache);
    EXPECT_FALSE(std::filesystem::exists(log));

    root.Write("data/media/" + cacheName, ByteSpan(cache).first(cache.size() / 2));
    EXPECT_EQ(EncodeSurfaceCache(*LookUp().surface), cache);
    EXPECT_EQ(MediaPath().LoadFile(cacheName), cache);
}

TEST_F(SurfaceLookup, AModelWithoutAnExtensionKeepsItsFileAndGetsLogAndCacheBesideIt) {
    const auto model = root.Write("data/media/rock", image);
    BuildSurfaceWithDefaults(scene.Meshes().CreateMesh(image), "rock", {1, 1, 1});

    EXPECT_EQ(platform::ReadFile(model), image);
    EXPECT_TRUE(MediaPath().LoadFile("rock.zts"));
    EXPECT_THAT(platform::ReadTextFile(root / "data/media/rock.txt"),
                testing::Optional(testing::HasSubstr("Build Surface Start")));
    // The working folder holds only what was there before.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "bin"), {}), 1);
}

TEST_F(SurfaceLookup, NeedsNoWritableFolderAndBakesTheScaleOnlyWhenAsked) {
    const MeshElement& baked = LookUp();
    const AgModelImage& model = *baked.GetMeshSet()->image;
    EXPECT_EQ(baked.surface->pieces.size(), 1u);
    EXPECT_EQ(baked.scale, (Vec3{1, 1, 1}));
    EXPECT_THAT(model.meshes[0].bounds.max, IsAt(1, 2, 1));
    EXPECT_EQ(model.envelopes[model.nodes[0].tracks[0].position[1]].keys[0].value, 6);
    EXPECT_NE(model.materials[0].colour.value, (Vec3{0.5f, 0.5f, 0.5f}));

    MeshElement& drawn = scene.Meshes().CreateMesh(image);
    ApplyUniformScale(drawn, 3, /*bake=*/false);
    EXPECT_EQ(drawn.scale, (Vec3{3, 3, 3}));
    EXPECT_THAT(drawn.GetMeshSet()->image->meshes[0].bounds.max, IsAt(1, 1, 1));
}

TEST_F(SurfaceLookup, APrebuiltModelTakesItsSurfaceFromTheCacheAndIsNeverBaked) {
    root.Write("data/media/rock.txt", "");
    LookUp();
    ModelBuilder model;
    model.AddMesh("rock", model.AddNode("rock")).AddBox(model.AddMaterial(Vec3{1, 1, 1}), {}, {1, 1, 1});
    model.Records().prebuilt = true;
    MeshElement& mesh = scene.Meshes().CreateMesh(model.Write(), ModelKind::Prebuilt);
    ASSERT_NE(mesh.GetMeshSet(), nullptr);

    BuildSurfaceWithDefaults(mesh, "rock.mds", {1, 2, 1});

    EXPECT_EQ(mesh.scale, (Vec3{1, 2, 1}));
    EXPECT_THAT(mesh.surface->boxMax, IsAt(1, 2, 1));
}

TEST_F(Loading, BakingScalesAlongTheModelsAxesNotTheNodes) {
    ModelBuilder builder;
    const int turned = builder.AddNode("turned", kNoIndex, {.angles = {0, 1.5707964f, 0}});
    const int child = builder.AddNode("child", turned, {.position = {1, 0, 1}});
    builder.AddMesh("skin", turned).AddBox(builder.AddMaterial(Vec3{1, 1, 1}), {}, {1, 1, 1}, {{child}});
    builder.AddLight({.node = child, .range = {.value = 10}});
    AgMeshSet& meshSet = *scene.Meshes().CreateMesh(builder.Write()).GetMeshSet();

    BakeModelScale(meshSet, {2, 1, 1});

    const AgModelImage& model = *meshSet.image;
    EXPECT_THAT(model.nodes[child].restOffset, IsAt(1, 0, 2));
    EXPECT_THAT(model.meshes[0].bounds.max, IsAt(1, 1, 2));
    EXPECT_THAT(Inverse(model.meshes[0].bones[0].bind)[3].Xyz(), IsAt(1, 0, 2));
    EXPECT_EQ(model.lights[0].range.value, 20);
}

}  // namespace
