#include "renderer/core/render_states.h"
#include "renderer/draw/quad_scene.h"
#include "renderer/draw/shadow_projection.h"
#include "renderer/draw/special_pass.h"
#include "renderer/draw/stage_setup.h"

using test::PixelIs;
using test::QuadModel;

namespace {

/// Seen from 8 units straight above: four pixels to the unit on the ground.
gfx::Image RenderBallOverGround(int bones, const Vec3& lightDirection) {
    test::RenderStage stage({.shaderLevel = kShaderLevelBasic});
    agSetViewMatrix(InverseRigid(Mat4::RotationX(kPi / 2) * Mat4::Translation({0, 8, 0})));
    agSetAmbientLight(Grey(1));
    stage.AddDirectionalLight(lightDirection, Grey(1));
    stage.Add(QuadModel(10), Mat4::RotationX(kPi / 2));
    const AgModelImage ball = bones ? test::WithBones(test::SphereModel(), bones) : test::SphereModel();
    stage.Add(ball, Mat4::RotationY(1) * Mat4::Translation({-2, 2, 0}))->shadowKind = AgShadowKind::Volume;
    return stage.Render();
}

TEST(ShadowVolumes, ABallHalvesTheLightInAnEllipseBehindIt) {
    for (const int bones : {0, 2, 90}) {
        const gfx::Image image = RenderBallOverGround(bones, {1, -1, 0});
        EXPECT_TRUE(CentreIs(image, 0x808080)) << bones << " bones";
        EXPECT_TRUE(PixelIs(image, 36, 32, 0x808080));
        EXPECT_TRUE(PixelIs(image, 39, 32, 0xFFFFFF)) << "beyond the long half axis of 1.41";
        EXPECT_TRUE(PixelIs(image, 32, 37, 0xFFFFFF)) << "beyond the short half axis of 1";
        EXPECT_TRUE(PixelIs(image, 19, 32, 0xFFFFFF)) << "the ball's lit side";
    }
}

TEST(ShadowVolumes, ALowLightIsRaised) {
    // The shadow's centre falls 5 units from the ball, not 20.
    EXPECT_TRUE(PixelIs(RenderBallOverGround(0, {1, -0.1f, 0}), 44, 32, 0x808080));
}

TEST(ShadowProjection, FramesTheSphereAndMapsItToTheTexture) {
    const auto expectMapped = [](const AgShadowProjection& fit, const Vec3& point, float u, float v) {
        Vec3 mapped;
        TransformCoord(mapped, point, fit.texture);
        EXPECT_NEAR(mapped.x, u, 1e-4);
        EXPECT_NEAR(mapped.y, v, 1e-4);
    };

    const AgShadowProjection sun = agFitShadowProjection({}, {0, -1, 0}, 10, 1, 1, false).value();
    EXPECT_EQ(sun.size, 20);
    EXPECT_EQ(TransformPoint({0, 10, 0}, sun.view), Vec3{});
    EXPECT_EQ(TransformPoint({-2, 0, 3}, sun.view), (Vec3{3, 2, 10}));
    expectMapped(sun, {-10, -4, 5}, 0.75f, 0);

    const AgShadowProjection lamp = agFitShadowProjection({}, {0, 20, 0}, 10, 1, 1, true).value();
    EXPECT_NEAR(lamp.size, 0.866, 1e-3);
    expectMapped(lamp, {0, -3, 0}, 0.5f, 0.5f);
    expectMapped(lamp, {0, 5, 8.660254f}, 1, 0.5f);

    EXPECT_FALSE(agFitShadowProjection({}, {0, 9, 0}, 10, 1, 1, true)) << "a lamp inside the sphere";
    EXPECT_EQ(TransformPoint({}, agFitShadowProjection({}, kForward, 10, 1, 1, false).value().view), (Vec3{0, 0, 10}));
}

/// Special passes over a quad ahead, rigid or skinned, with the material colour (1, 0.5, 0.25).
class SpecialPass : public testing::TestWithParam<bool> {
protected:
    gfx::Image Render(const SpecialPassDescriptor& descriptor, const gfx::TexturePtr& texture = nullptr) {
        return stage.Render([&] {
            agSetMaterial({.colour = {1, 0.5f, 0.25f, 1}});
            for (int i = 0; i < 4; ++i) agSetClampedTexture(i, texture);
            agDrawInstancePass(model, descriptor);
        });
    }

    /// The left half is `left` and the right half `right`, as grey.
    static gfx::TexturePtr TwoHalves(gfx::Argb left, gfx::Argb right) {
        gfx::TexturePtr texture = gfx::Texture::Create(64, 1, 1, gfx::Format::X8R8G8B8);
        const gfx::WriteLock lock = texture->Lock();
        for (int x = 0; x < 64; ++x) lock.As<gfx::Argb>()[x] = (x < 32 ? left : right) * 0x010101;
        return texture;
    }

    test::RenderStage stage{{}};
    AgModel* model = stage.Add(GetParam() ? test::WithBones(QuadModel(1, 8)) : QuadModel(1, 8), kAhead);
};

INSTANTIATE_TEST_SUITE_P(RigidAndSkinned, SpecialPass, testing::Bool());

TEST_P(SpecialPass, DrawsAFlatColourAmbientLightOrDepth) {
    EXPECT_TRUE(CentreIs(Render({.kind = AgSpecialKind::FlatColour}), 0xFF8040));

    agSetAmbientLight(Grey(0.5f));
    EXPECT_TRUE(CentreIs(Render({}), GetParam() ? 0x804020 : 0)) << "the default state has no ambient light";

    agSetProjection(4, 4, 0, 8);
    EXPECT_TRUE(CentreIs(Render({.kind = AgSpecialKind::Depth}), 0x400000));
}

TEST_P(SpecialPass, AFlatColourIgnoresVertexColours) {
    AgModelImage quad = QuadModel();
    test::AddVertexColour(quad, {0, 1, 0, 1});
    model = stage.Add(GetParam() ? test::WithBones(quad) : quad, kAhead);
    EXPECT_TRUE(CentreIs(Render({.kind = AgSpecialKind::FlatColour}), 0xFF8040));
}

TEST_P(SpecialPass, ProjectsATextureThroughTheExtraMatrix) {
    const Mat4 zToU{{{}, {}, {0.375f, 0, 0, 0}, {0, 0, 0, 1}}};
    EXPECT_TRUE(
        CentreIs(Render({.variant = AgSpecialVariant::Projected, .extraMatrix = zToU}, TwoHalves(0, 255)), 0xFF8040));
}

TEST_P(SpecialPass, LooksUpSphereMapsAndRefractionsByTheNormal) {
    for (const AgSpecialVariant variant : {AgSpecialVariant::SphereMap, AgSpecialVariant::Refraction}) {
        model->node->local = Mat4::RotationY(-kPi / 4) * kAhead;
        EXPECT_GT(Render({.variant = variant}, TwoHalves(0, 255)).At(32, 32).r, 0.8f);
        model->node->local = Mat4::RotationY(kPi / 4) * kAhead;
        EXPECT_TRUE(CentreIs(Render({.variant = variant}, TwoHalves(0, 255)), 0));
    }
}

TEST_P(SpecialPass, ReceivesAShadowMapThroughFourTaps) {
    // The quad lies at depth 0.3, between the map's 0.2 on the left and 0.5 on the right.
    SpecialPassDescriptor receive{.kind = AgSpecialKind::Depth,
                                  .variant = AgSpecialVariant::Projected,
                                  .extraMatrix = Mat4::Scaling({1, 1, 0.15f}),
                                  .tapOffsetU = 0.1f};
    const gfx::Image image = Render(receive, TwoHalves(51, 128));
    EXPECT_TRUE(PixelIs(image, 20, 32, 0));
    EXPECT_TRUE(CentreIs(image, 0x804020));
    EXPECT_TRUE(PixelIs(image, 44, 32, 0xFF8040));

    EXPECT_TRUE(PixelIs(Render(receive, TwoHalves(0, 128)), 20, 32, 0xFF8040)) << "no caster was drawn there";
    receive.extraMatrix[0].x = 2;
    EXPECT_TRUE(PixelIs(Render(receive, TwoHalves(51, 128)), 20, 32, 0xFF8040)) << "beside the map";

    receive.extraMatrix[0].x = 1;
    receive.depthBias = -0.15f;
    EXPECT_TRUE(PixelIs(Render(receive, TwoHalves(51, 128)), 20, 32, 0xFF8040));
}

}  // namespace
