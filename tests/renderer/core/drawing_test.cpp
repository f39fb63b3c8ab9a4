#include <random>

#include "renderer/core/immediate.h"
#include "renderer/core/render_target.h"
#include "support/gfx/pictures.h"
#include "support/renderer/renderer_fixture.h"

namespace {

using enum AgRenderStateId;
using test::CountPixels;
using test::PixelIs;

class Drawing : public test::RendererTest {
protected:
    /// Covers the pixels from (left, top) up to, but without, (right, bottom).
    static void Fill(float left, float top, float right, float bottom, const Vec4& colour) {
        const AgScreenRecord corners[] = {{.position = {left - 0.5f, top - 0.5f, 0}, .colour = colour},
                                          {.position = {right - 0.5f, bottom - 0.5f, 0}}};
        agDrawPrimitives(AgPrimitiveMode::Rectangles, corners);
    }

    /// A white box of 16 x 16 pixels in an orthographic view of 8 x 8, lit by the ambient colour alone.
    static content::ModelBuilder Box() {
        agSetProjection(8, 8, 0, 10);
        agSetAmbientLight({0.5f, 0.5f, 0.5f});
        content::ModelBuilder box;
        box.AddMesh("box", box.AddNode("box")).AddBox(box.AddMaterial({1, 1, 1}), {0, 0, 5}, {1, 1, 1});
        return box;
    }

    /// The grey pixels that one pass over the mesh sets leaves.
    int DrawPass(AgDrawPass pass) {
        agSetRenderStatePreset();
        agClearFrame();
        agDrawMeshSets(pass);
        agResetMeshSetObjects();
        return CountPixels(ReadBack(), 0x808080);
    }
};

TEST_F(Drawing, BlendModesMixAsNamedAndUnknownValuesChangeNothing) {
    const std::pair<AgBlendMode, gfx::Argb> cases[] = {{AgBlendMode::Normal, 0x735959},
                                                       {AgBlendMode::Additive, 0xFF9999},
                                                       {AgBlendMode::Darken, 0x295252},
                                                       {AgBlendMode::AdditiveByAlpha, 0x8C7373}};
    agSetGlobalVec3B({0.4f, 0.4f, 0.4f});
    agSetRenderState(AlphaBlend, 7);
    for (const auto& [mode, expected] : cases) {
        agClearFrame();
        agSetRenderState(BlendMode, mode);
        agSetRenderState(BlendMode, 4);
        Fill(0, 0, 64, 64, {0.6f, 0.2f, 0.2f, 0.25f});
        EXPECT_TRUE(PixelIs(ReadBack(), 9, 9, expected));
    }

    agSetRenderState(AlphaTest, true);
    agSetRenderState(AlphaFunc, gfx::Compare::Never);
    agSetRenderState(AlphaFunc, 9);
    Fill(0, 0, 64, 64, {1, 1, 1, 1});
    EXPECT_EQ(CountPixels(ReadBack(), 0xFFFFFF), 0);
    agSetRenderStatePreset();
    Fill(10, 20, 30, 25, {1, 1, 1, 0});
    EXPECT_EQ(CountPixels(ReadBack(), 0xFFFFFF), 100);
}

TEST_F(Drawing, TargetsNestAndATargetCanBeDrawnInTexels) {
    RenderTarget outer, inner, missing;
    ASSERT_TRUE(agCreateRenderTarget(outer, {.width = 32, .height = 16, .viewportWidth = 20}));
    ASSERT_TRUE(agCreateRenderTarget(inner, {.width = 8, .height = 8, .depthKind = RenderTargetDepth::Surface}));
    EXPECT_FALSE(agCreateRenderTarget(missing, {.width = 0, .height = 8}));
    EXPECT_FALSE(agPushRenderTarget(missing));

    agPushRenderTarget(outer);
    EXPECT_FALSE(device.DepthTarget());
    agPushRenderTarget(inner);
    agPopRenderTarget();
    EXPECT_EQ(device.GetViewport(), (gfx::Viewport{0, 0, 20, 16}));
    agClearTarget();
    Fill(4, 8, 8, 12, {0, 1, 0, 1});
    agPopRenderTarget();
    agPopRenderTarget();
    EXPECT_EQ(device.DepthTarget(), device.BackBufferDepth());

    TextureRecord record;
    agWrapRenderTargetTexture(outer, record);
    agSetTexture(&record);
    agSetRenderState(TextureCombine, AgTextureCombine::Texture);
    const AgScreenPixelRecord corners[] = {{.position = {39.5f, 39.5f, 0}, .colour = {}, .u = 4, .v = 8},
                                           {.position = {47.5f, 47.5f, 0}, .u = 12, .v = 16}};
    agDrawPrimitives(AgPrimitiveMode::Keep, corners);
    EXPECT_EQ(CountPixels(ReadBack(), 0x00FF00), 16);
    EXPECT_TRUE(PixelIs(ReadBack(), 43, 43, 0x00FF00));
}

TEST_F(Drawing, LitRecordsAreLitUntilAnUnlitDrawSwitchesLightingOff) {
    agSetProjection(2, 2, 0, 1);
    agSetDrawTransform(AgDrawTransform::World, Mat4::Translation({0, 0, 0.5f}));
    agSetMaterial({.colour = {0, 0, 1, 1}, .emissive = 0.5f});
    const AgLitRecord lit[] = {{{-1, -1, 0}}, {{-1, 3, 0}}, {{3, -1, 0}}};
    agDrawPrimitives(AgPrimitiveMode::TriangleList, lit);
    EXPECT_TRUE(PixelIs(ReadBack(), 32, 32, 0x000080));

    agDrawUnlitRecords({});
    agDrawLitRecords(lit);
    EXPECT_TRUE(PixelIs(ReadBack(), 32, 32, 0xFFFFFF));
}

TEST_F(Drawing, APassDrawsItsOwnVisibleInstances) {
    content::ModelBuilder box = Box();
    AgModel* solid = scene.Place(box, {-2, 0, 0});
    box.Records().translucent = true;
    scene.Place(box, {2, 2, 0});
    scene.Place(box, {2, -2, 0});
    EXPECT_EQ(DrawPass(AgDrawPass::Normal), 256);
    EXPECT_EQ(DrawPass(AgDrawPass::Translucent), 512);

    solid->meshes[0]->transparency = 1;
    EXPECT_EQ(DrawPass(AgDrawPass::Normal), 0);
    solid->meshes[0]->transparency = 0;
    solid->drawFlags = kDrawFlagHiddenThisFrame;
    EXPECT_EQ(DrawPass(AgDrawPass::Normal), 0);
    EXPECT_EQ(DrawPass(AgDrawPass::Normal), 256);

    agInvalidateDeviceObjects();
    agRestoreDeviceObjects();
    EXPECT_EQ(DrawPass(AgDrawPass::Normal), 256);

    // The sky pass ignores where the camera is.
    solid->drawGroup = AgDrawPass::Sky;
    agSetViewMatrix(Mat4::Translation({100, 0, 0}));
    EXPECT_EQ(DrawPass(AgDrawPass::Sky), 256);
    EXPECT_EQ(agGetViewMatrix()[3].x, 100);
}

TEST_F(Drawing, InstancesShareBuffersOnlyWhileTheirBonesFitThePalette) {
    for (const int bones : {76, 77}) {
        content::ModelBuilder model = Box();
        content::MeshBuilder& swarm = model.AddMesh("swarm", 0).SetBoundsMargin(4);
        for (int i = 0; i < bones; ++i) swarm.AddBox(0, {0, 0, 5}, {1, 1, 1}, {{model.AddNode("bone", 0)}});
        model.Animate(bones, {{0, {}}, {1, {.position = {0, 3, 0}}}});
        AgModel* moved = scene.Place(model, {-2, 0, 0});
        AgModel* resting = scene.Place(moved->meshSet, {2, 0, 0});
        EXPECT_EQ(moved->meshes[1]->partTable == resting->meshes[1]->partTable, bones == 76);

        agSetInstanceTime(moved, 1);
        agUpdateAllNodes();
        EXPECT_EQ(DrawPass(AgDrawPass::Normal), 3 * 256) << bones;
        moved->drawGroup = resting->drawGroup = AgDrawPass::Translucent;
    }
}

/// Whatever the check of a file lets through must be safe to build, pose and draw. Sanitizers sharpen this test.
TEST_F(Drawing, ADamagedModelIsRefusedOrHarmless) {
    content::ModelBuilder model = Box();
    const int bone = model.AddNode("bone", 0);
    model.Animate(bone, {{0, {}}, {5, {{1, 0, 0}, {1, 2, 3}, {2, 2, 2}}}}, {.quaternions = true});
    const int bumpy =
        model.AddMaterial({.layers = {{.texture = model.AddTexture("a")}, {AgLayerKind::Bump, 0, true, 0}}});
    model.AddMesh("skin", 0)
        .AddEllipsoid(bumpy, {0, 0, 5}, {1, 1, 1}, 3, {{0}, {bone}})
        .AddMorph({model.AddCurve({{0, 0}, {5, 1}})}, [](const Vec3& p) { return p * 2; });
    model.AddDirectionalLight({0, 0, 1}, {1, 1, 1});
    const Bytes sound = model.Write();

    std::mt19937 random(1);
    int refused = 0;
    constexpr int kRounds = 1000;
    for (int round = 0; round < kRounds; ++round) {
        Bytes file = sound;
        for (int i = 0; i < 4; ++i) file[random() % file.size()] = static_cast<std::uint8_t>(random() % 12 - 2);
        AgMeshSet* meshSet = agCreateRenderObject5(file);
        refused += !meshSet;
        if (!meshSet) continue;

        const test::TestScene forThisRound;
        AgModel* instance = forThisRound.Place(meshSet);
        instance->shadowKind = AgShadowKind::Volume;
        agSetInstanceTime(instance, 3);
        agDrawInstance(instance);
        agRunMeshKind4Pass();
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, kRounds);
}

TEST_F(Drawing, TheFrameFactorCountsSixtiethsBetweenPresents) {
    double now = 5;
    agSetTimeSource([&now] { return now; });
    agPresent();
    now += 1.0 / 30;
    agPresent();
    agSetTimeSource({});
    EXPECT_FLOAT_EQ(agGetFrameFactor(), 2);
}

}  // namespace
