#include <gmock/gmock.h>

#include "core/util/geometry.h"
#include "renderer/draw/pass_state.h"
#include "support/renderer/near.h"
#include "support/renderer/renderer_fixture.h"

namespace {

using content::ModelBuilder;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kQuarterTurn = kPi / 2;

/// None of these tests has a device.
class RenderObjects : public testing::Test {
protected:
    RenderObjects() {
        agState() = {};
        agSetFrameDefaults();
    }

    /// A hip and, `shin` below it, a knee.
    static ModelBuilder Leg(float shin) {
        ModelBuilder model;
        model.AddNode("knee", model.AddNode("hip"), {.position = {0, -shin, 0}});
        return model;
    }

    static Vec3 PosedAt(AgModel* model, float time, int node) {
        agSetInstanceTime(model, time);
        agUpdateAllNodes();
        return model->nodes[node]->WorldPosition();
    }

    test::TestScene scene;
    AgRenderLists& lists = agRenderLists();
};

TEST_F(RenderObjects, AModelHangsUnderItsNodeAndIsInNoListWithoutOne) {
    ModelBuilder leg = Leg(2);
    leg.AddMesh("loose", kNoIndex).AddBox(leg.AddMaterial({1, 1, 1}), {}, {1, 1, 1});
    AgModel* model = agCreateModelObject(agCreateRenderObject5(leg.Write()));
    EXPECT_THAT(lists.rootNodes, IsEmpty());

    AgNode* holder = scene.NodeAt({5, 0, 0});
    agAttachToNode(holder, model);
    EXPECT_EQ(PosedAt(model, 0, 1), (Vec3{5, -2, 0}));
    EXPECT_EQ(model->meshes[0]->node, holder);
    EXPECT_EQ(model->meshes[0]->sourceTable->sources.at(0).VertexCount(), 24);

    agDetachFromNode(holder, model);
    EXPECT_TRUE(!model->node && !model->nodes[0]->parent && !model->meshes[0]->node && holder->children.empty());
    EXPECT_THAT(lists.rootNodes, ElementsAre(holder));
}

TEST_F(RenderObjects, DestroyingANodeTakesItsAttachmentsAndFreesItsChildren) {
    ModelBuilder leg = Leg(1);
    leg.AddLight({.node = 1});
    leg.AddEmitter({.node = 1}, 1);
    AgNode* holder = scene.Place(leg)->node;
    AgNode* child = agCreateNode(holder);
    child->dirty = false;
    agAttachToNode(holder, agCreateLight());
    AgCamera* watcher = agCreateCamera();
    watcher->target = holder;

    agDestroyNode(holder);
    EXPECT_THAT(lists.rootNodes, ElementsAre(child));
    EXPECT_TRUE(!holder && child->dirty && !watcher->target && lists.lights.empty() && lists.instances.empty());
}

TEST_F(RenderObjects, ABadFileMakesNothingAndAnInstanceOutlivesItsMeshSet) {
    Bytes file = Leg(1).Write();
    AgMeshSet* meshSet = agCreateRenderObject5(file);
    AgModel* model = scene.Place(meshSet);
    agDestroyRenderObject5(meshSet);
    file.pop_back();

    EXPECT_FALSE(agCreateRenderObject5(file));
    EXPECT_THAT(lists.meshSets, IsEmpty());
    EXPECT_EQ(PosedAt(model, 1, 1), (Vec3{0, -1, 0}));
}

TEST_F(RenderObjects, TheNewestCameraIsActiveAndLooksThroughItsLens) {
    AgCamera* oldest = agCreateCamera();
    AgCamera* plain = agCreateCamera();
    ModelBuilder rig;
    rig.Records().cameras = {
        {.node = rig.AddNode("eye"), .target = AgCameraRecord::kQuarterTurn, .lens = {.value = 0}}};
    AgModel* model = scene.Place(rig, {0, 10, 0});
    ASSERT_EQ(agGetActiveCamera(), model->cameras[0]);

    agSetProjection(1, 1, 0.5f, 100);
    agSetupCameraProjection();
    const Mat4 lens = agState().projection;
    EXPECT_TRUE(Near({lens[0].x, lens[1].y, lens[2].w}, {0.75f, 1, 1}));
    EXPECT_TRUE(Near(TransformPoint({}, agGetViewMatrix()), {0, 0, 10}));

    agPushProjection(4, 4, 0, 10);
    EXPECT_EQ(agState().projection[2].w, 0);
    agPopProjection();
    EXPECT_EQ(agState().viewProjection, agGetViewMatrix() * lens);

    agDestroyCamera(oldest);
    EXPECT_EQ(agGetActiveCamera(), model->cameras[0]);
    agDestroyModelObject(model);
    ASSERT_EQ(agGetActiveCamera(), plain);

    agAttachToNode(scene.NodeAt({1, 0, 0}), plain);
    plain->target = scene.NodeAt({4, 0, 0});
    agSetupCameraProjection();
    EXPECT_TRUE(Near(TransformPoint({4, 1, 0}, agGetViewMatrix()), {0, 1, 3}));
    EXPECT_TRUE(Near(plain->node->world[2].Xyz(), {1, 0, 0}));
}

TEST_F(RenderObjects, AMotionIsBoundByNameAndScaledToTheModel) {
    AgModel* model = scene.Place(Leg(2));
    AgModel* other = scene.Place(model->meshSet);

    ModelBuilder kick;
    kick.AddNode("tail");
    kick.Animate(kick.AddNode("knee", kNoIndex, {.position = {0, -1, 0}}), {{0, {}}, {10, {.position = {0, -1, 4}}}});
    kick.AddNode("hip");
    AgModelImage motion = kick.Build();
    motion.nodes[2].tracks.clear();

    agApplyMotion(model, agLoadMeshData(content::WriteModel(motion)));
    EXPECT_EQ(PosedAt(model, 5, 1), (Vec3{0, -1, 4}));
    EXPECT_EQ(PosedAt(other, 5, 1), (Vec3{0, -2, 0}));

    // Without a rest offset the first position keys stand in for it, a missing one counting as 0.
    motion.nodes[1].restOffset = {};
    motion.nodes[1].tracks[0].position[0] = kNoIndex;
    motion.envelopes[motion.nodes[1].tracks[0].position[1]].keys[0].value = -4;
    agApplyMotion(model, agLoadMeshData(content::WriteModel(motion)));
    EXPECT_EQ(PosedAt(model, 10, 1), (Vec3{0, -0.5f, 2}));

    agApplyMotion(model, nullptr);
    EXPECT_EQ(PosedAt(model, 10, 1), (Vec3{0, -0.5f, 2})) << "nothing is evaluated until the time changes";
    EXPECT_EQ(PosedAt(model, 11, 1), (Vec3{0, -2, 0}));
}

/// Every player must get these very bits, whatever the compiler or the C library.
TEST_F(RenderObjects, PosesAreTheSameInEveryProcess) {
    ModelBuilder walk = Leg(1);
    walk.Animate(0, {{0, {}}, {7, {{1, 2, 3}, {0.3f, 1.1f, -2}}}, {20, {}}}, {AgBehaviour::Repeat, AgKeyShape::Tcb});
    walk.Animate(1, {{0, {}}, {20, {{0, -1, 0}, {2, 0.5f, 0.1f}}}}, {.quaternions = true});
    AgModel* model = scene.Place(Leg(0.7f));
    agApplyMotion(model, agLoadMeshData(walk.Write()));

    std::uint32_t hash = 0;
    for (int step = 1; step <= 50; ++step) {
        PosedAt(model, static_cast<float>(step) * 30 / 33, 1);
        for (const float element : model->nodes[1]->world.Flat())
            hash = hash * 31 + std::bit_cast<std::uint32_t>(element);
    }
    EXPECT_EQ(hash, 753601437u);
}

TEST_F(RenderObjects, AnExtraRotationTurnsAStillNodeOnce) {
    AgModelImage image = Leg(1).Build();
    image.nodes[0].extraAngles = {0, kQuarterTurn, 0};
    AgModel* model = scene.Place(agCreateRenderObject5(content::WriteModel(image)));
    for (const float time : {0.0f, 1.0f, 2.0f}) EXPECT_TRUE(Near(PosedAt(model, time, 1), {0, 0, -1})) << time;
}

TEST_F(RenderObjects, TimeDrivesFadesMorphsAndLights) {
    ModelBuilder lamp;
    const int node = lamp.AddNode("lamp");
    const int ramp = lamp.AddCurve({{0, -1}, {10, 1}});
    lamp.SetTransparency(node, ramp);
    lamp.AddMesh("lnt_flame", node)
        .AddBox(lamp.AddMaterial({1, 1, 1}), {}, {1, 1, 1})
        .AddMorph({ramp}, [](const Vec3& p) { return p * 2; });
    lamp.AddLight({.node = node, .kind = AgModelLightKind::Point, .intensity = {ramp}, .colour = {.value = {1, 2, 4}}});
    AgModel* model = scene.Place(lamp);
    const AgMeshObject& mesh = *model->meshes[0];
    EXPECT_EQ(mesh.channels[0].weight, 0);

    model->time = 7.5f;
    agSetInstanceTime(model, model->time);
    EXPECT_EQ(mesh.channels[0].weight, 0.5f);
    EXPECT_EQ(mesh.transparency, 0.5f);
    EXPECT_EQ(model->lights[0]->colour, (Vec3{0.5f, 1, 2}));
    EXPECT_NE(mesh.partTable, scene.Place(model->meshSet)->meshes[0]->partTable) << "morphs rewrite the buffers";

    agSelectInstanceChannelSet(model, -1, 0);
    agSetChannelTime(model, 10, 0);
    EXPECT_EQ(mesh.channels[0].weight, 0.5f);
    EXPECT_THAT((std::array{mesh.nameFlags, agMeshNameFlags("nzbuf_lookat_x"), agMeshNameFlags("callback")}),
                ElementsAre(7, 2, 0));
}

TEST_F(RenderObjects, TheThreeStrongestLightsShine) {
    ModelBuilder lights;
    lights.AddDirectionalLight({0.6f, -0.8f, 0}, {0.5f, 0.5f, 0.5f});
    lights.AddLight({.kind = AgModelLightKind::Spot, .intensity = {.value = 9}});
    for (const float x : {2.0f, 9.0f, -6.0f, 11.0f}) {
        const int node = lights.AddNode("bulb", kNoIndex, {.position = {x, 0, 0}});
        lights.AddLight({.node = node, .kind = AgModelLightKind::Point, .range = {.value = 10}});
    }
    scene.Place(lights);
    agPassState().lightSlots[4].enabled = true;

    AgLightSelection chosen;
    agSelectLights(chosen, {}, 1000);
    EXPECT_TRUE(Near({chosen.colours[0].x, chosen.colours[1].x, chosen.colours[2].x}, {0.8f, 0.5f, 0.4f}));
    EXPECT_TRUE(Near(chosen.directions[1], {-0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(chosen.directions[2], {-1, 0, 0}));
    EXPECT_EQ(std::ranges::count_if(agPassState().lightSlots, &AgLightSlot::enabled), 3);
}

TEST_F(RenderObjects, MeshesAreCulledAndRatedForFogByTheirBoxes) {
    ModelBuilder cube;
    cube.AddMesh("cube", kNoIndex).AddBox(cube.AddMaterial({1, 1, 1}), {}, {1, 1, 1});
    agSetProjection(0.2f, 0.2f, 0.1f, 100);
    agSetFog(true, 15, 75, 0, 0, 0);

    struct Case {
        Vec3 position;
        bool outside;
        AgFogLevel fog;
    };
    using enum AgFogLevel;
    for (const Case& c : {Case{{0, 0, 5}, false, None},
                          {{-8, 0, 5}, true, None},
                          {{-6.5f, 0, 5}, false, None},
                          {{0, 0, -5}, true, None},
                          {{0, 0, 15}, false, Partly},
                          {{0, 0, 45}, false, Wholly},
                          {{0, 0, 81}, false, Beyond},
                          {{0, 0, 102}, true, Beyond}}) {
        AgMeshObject& mesh = *scene.Place(cube, c.position)->meshes[0];
        auto fog = AgFogLevel{9};
        EXPECT_EQ(agCullMeshObject(mesh, *mesh.record, &fog), c.outside) << c.position.x << " " << c.position.z;
        EXPECT_EQ(fog, c.fog) << c.position.z;
    }

    AgModel* model = scene.Place(cube, {3, 0, 0});
    EXPECT_FLOAT_EQ(agInstanceRadius(model, model->node->world), std::sqrt(3.0f));
    cube.AddEmitter({.node = cube.AddNode("spring")}, 2);
    model = scene.Place(cube, {3, 0, 0});
    EXPECT_FLOAT_EQ(agInstanceRadius(model, model->node->world), std::sqrt(12.0f));
}

TEST_F(RenderObjects, ABumpMappedImageCanBeBuiltAgainWithoutGrowing) {
    ModelBuilder rock;
    const int texture = rock.AddTexture("rock.tga");
    rock.AddMaterial({1, 1, 1}, texture);
    const int bumpy = rock.AddMaterial({.layers = {{.kind = AgLayerKind::Bump, .texture = texture}}});
    rock.AddMesh("rock", kNoIndex).AddEllipsoid(bumpy, {}, {1, 1, 1});
    const auto image = agRelocateModelImage(rock.Write());

    const AgMeshSet* first = agCreateRenderObject5(image);
    const std::size_t vectors = image->meshes[0].vectors.size();
    const AgMeshSet* second = agCreateRenderObject5(image);
    EXPECT_EQ(image->meshes[0].vectors.size(), vectors);
    EXPECT_EQ(image->textures.size(), 2u);
    EXPECT_EQ(image->materials[bumpy].layers[0].texture, 1);
    EXPECT_EQ(first->sourceTables[0].sources.at(0).vertices, second->sourceTables[0].sources.at(0).vertices);
}

TEST_F(RenderObjects, SettingsAreClampedToTheDevice) {
    struct Case {
        gfx::Capabilities caps;
        std::uint32_t asked, shaderLevel, layers, bumpLevel;
    };
    for (const Case& c : {Case{{}, 3, 3, 8, 2},
                          {{}, 1, 1, 8, 1},
                          {{}, 0, 0, 1, 0},
                          {{.pixelShaderVersion = {1, 0}}, 3, 1, 8, 1},
                          {{.maxSimultaneousTextures = 1}, 3, 3, 1, 0}}) {
        agSettings() = {.shaderLevel = c.asked};
        agState().limits = agDeriveCapabilityLimits(c.caps);
        agClampSettingsToCaps();
        const AgRenderSettings& got = agSettings();
        EXPECT_THAT((std::array{got.shaderLevel, got.maxTextureLayers, got.bumpLevel}),
                    ElementsAre(c.shaderLevel, c.layers, c.bumpLevel));
        EXPECT_FALSE(got.shadowPass) << "there is no stencil buffer";
    }
}

}  // namespace
