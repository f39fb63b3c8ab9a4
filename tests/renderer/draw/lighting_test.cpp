#include "renderer/core/colours.h"
#include "renderer/draw/lookup_textures.h"
#include "renderer/draw/pass_state.h"
#include "renderer/draw/quad_scene.h"
#include "renderer/shaders/shader_set.h"
#include "support/renderer/showcase.h"

using test::AddLayer;
using test::PixelIs;
using test::QuadModel;

namespace {

/// Meets a quad that faces the camera at 60 degrees from its normal.
const Vec3 kSlanting{std::sin(kPi / 3), 0, std::cos(kPi / 3)};

INSTANTIATE_TEST_SUITE_P(Lighting, EveryPath,
                         testing::Values(DrawPath{"Fixed", kShaderLevelBasic, false},
                                         DrawPath{"SkinnedVertexLit", kShaderLevelBasic, true},
                                         DrawPath{"PerPixel", kShaderLevelFull, false},
                                         DrawPath{"SkinnedPerPixel", kShaderLevelFull, true}),
                         testing::PrintToStringParamName());

TEST_P(EveryPath, AMatteSurfaceFollowsTheCosineLawWithoutSpeckle) {
    // Turned as a whole, so that no depth is a round number and object space differs from the world.
    const Mat4 turn = Mat4::RotationY(0.4f) * Mat4::RotationX(-0.3f);
    agSetAmbientLight(Grey(0.25f));
    stage.AddDirectionalLight(TransformDirection(kSlanting, turn), Grey(0.5f));
    Add(QuadModel(1, 7), turn * kAhead);

    const gfx::Image image = stage.Render();
    EXPECT_TRUE(CentreIs(image, 0x808080));
    EXPECT_EQ(test::CountPixels(image, 0x808080, 3) + test::CountPixels(image, 0, 0), 64 * 64);
}

TEST_P(EveryPath, TheThreeStrongestLightsAddUp) {
    stage.AddDirectionalLight(kForward, {0.5f, 0, 0});
    stage.AddDirectionalLight(kForward, Grey(0.05f));
    stage.AddDirectionalLight(kSlanting, {0, 0.5f, 0});
    stage.AddDirectionalLight(kForward, {0, 0, 0.75f});
    Add(QuadModel());
    EXPECT_TRUE(CentreIs(stage.Render(), 0x8040BF, 4));
}

TEST_P(EveryPath, APointLightFadesWithDistance) {
    stage.AddPointLight({0, 0, 1}, 16, Grey(1));
    Add(QuadModel(1, 8));
    // 1 / (1 + d^2) in the fixed stage and its root for each pixel; the skinned program divides by d.
    const gfx::Argb atTheVertices = GetParam().skinned ? 0xFFFFFF : 0x808080;
    EXPECT_TRUE(CentreIs(stage.Render(), PerPixel() ? 0xB4B4B4 : atTheVertices));
}

TEST_P(EveryPath, AHighlightHasThePowerSixteen) {
    AgModelImage quad = QuadModel(1, 8);
    quad.materials[0].diffuse.value = 0;
    quad.materials[0].specular.value = 0.5f;
    stage.AddDirectionalLight({std::sin(kPi / 6), 0, std::cos(kPi / 6)}, Grey(1));
    Add(quad);
    // Half way lies 15 degrees off the normal: 0.5 cos^16 = 0.287. Eight-bit directions lose some of it.
    EXPECT_TRUE(CentreIs(stage.Render(), 0x494949, PerPixel() ? 12 : 3));
}

TEST_P(EveryPath, FogRisesLinearlyWithDepth) {
    agSetAmbientLight({0.99f, 0, 0});
    agSetFog(true, 15, 75, 0, 0, 255);
    AgModel* model = Add(QuadModel(10));
    for (const auto& [depth, colour] : {std::pair{10.0f, 0xFC0000}, {45.0f, 0x7E0080}, {90.0f, 0x0000FF}}) {
        model->node->local = Mat4::Translation({0, 0, depth});
        EXPECT_TRUE(CentreIs(stage.Render(), colour)) << "at depth " << depth;
    }
}

TEST_P(EveryPath, ColourLayersMultiplyUprightEachWithItsOwnCoordinates) {
    stage.AddTexture("left.png", 16, [](float u, float) { return gfx::Color{u < 0.5f ? 1.0f : 0, 1, 1, 1}; });
    stage.AddTexture("top.png", 16, [](float, float v) { return gfx::Color{1, v < 0.5f ? 1.0f : 0, 1, 1}; });
    stage.AddTexture("dim.png", {1, 1, 0.5f, 1});
    AgModelImage quad = QuadModel();
    for (AgFace& face : quad.meshes[0].faces) {
        face.setCount = 2;
        face.sets[1] = face.sets[0];
        for (std::uint16_t& corner : face.sets[1]) corner = 3 - corner;
    }
    AddLayer(quad, AgLayerKind::Reserved5, "dim.png");
    AddLayer(quad, AgLayerKind::Base, "left.png").texCoordSet = 9;
    AddLayer(quad, AgLayerKind::Multiply7, "top.png").texCoordSet = 1;
    AddLayer(quad, AgLayerKind::Multiply3, "dim.png");
    agSetAmbientLight(Grey(0.5f));
    Add(quad);

    for (const std::uint32_t layersPerDraw : {8, 2}) {
        agSettings().maxTextureLayers = layersPerDraw;
        const gfx::Image image = stage.Render();
        EXPECT_TRUE(PixelIs(image, 24, 24, 0x800040, 2));
        EXPECT_TRUE(PixelIs(image, 40, 40, 0x008040, 2));
    }
    agSettings().maxTextureLayers = 1;
    agSettings().layerLimitOff = false;
    EXPECT_TRUE(PixelIs(stage.Render(), 24, 24, 0x808080, 2)) << "the first layer alone";
}

TEST_P(EveryPath, TransparentTexelsTakeNoLightAndHideNothing) {
    stage.AddTexture("holes_col_b.png", 16, [](float u, float) { return gfx::Color{u < 0.5f ? 1.0f : 0, 0, 0, 1}; });
    AgModelImage fence = QuadModel();
    AddLayer(fence, AgLayerKind::Base, "holes_col_b.png");
    fence.materials[0].specular.value = 1;
    stage.AddDirectionalLight(kForward, Grey(0.5f));
    Add(fence);
    Add(QuadModel(4), Mat4::Translation({0, 0, 4}));

    const gfx::Image image = stage.Render();
    EXPECT_GT(image.At(24, 32).r, image.At(24, 32).g + 0.4f);
    EXPECT_TRUE(PixelIs(image, 40, 32, 0x808080, 3));
}

TEST_P(EveryPath, BlendedMaterialsCombineWithTheBackground) {
    agSetGlobalVec3B({0, 0.5f, 1});
    stage.AddDirectionalLight(kSlanting, Grey(0.5f));
    AgModel* model = Add(QuadModel());
    AgMaterialRecord& material = model->data->materials[0];

    struct Case {
        AgMaterialBlend blend;
        float transparency, fade;
        gfx::Argb expected;
    };
    for (const Case& c :
         {Case{AgMaterialBlend::Normal, 0.5f, 0, 0x205F9F}, Case{AgMaterialBlend::Normal, 0, 0.25f, 0x305070},
          Case{AgMaterialBlend::Normal, 1, 0, 0x007FFF}, Case{AgMaterialBlend::Additive, 0.5f, 0, 0x209FFF},
          Case{AgMaterialBlend::Darken, 0, 0, 0x005FBF}}) {
        material.blend = c.blend;
        material.transparency = c.transparency;
        model->meshes[0]->transparency = c.fade;
        EXPECT_TRUE(CentreIs(stage.Render(), c.expected));
    }
}

TEST_P(EveryPath, OnlyATwoSidedMaterialShowsFromBehind) {
    agSetAmbientLight(Grey(1));
    AgModel* model = Add(QuadModel(), Mat4::RotationY(kPi) * kAhead);
    EXPECT_TRUE(CentreIs(stage.Render(), 0));
    model->data->materials[0].twoSided = true;
    EXPECT_TRUE(CentreIs(stage.Render(), 0xFFFFFF));
}

TEST_P(EveryPath, ASphereMapIsLookedUpByTheNormalInViewSpace) {
    stage.AddTexture("map.png", 64, [](float u, float v) { return gfx::Color{u, v, 0, 1}; });
    AgModelImage quad = QuadModel();
    AddLayer(quad, AgLayerKind::Reflection, "map.png");
    quad.materials[0].reflection = 0.5f;
    agSetAmbientLight(Grey(1));
    // The normal is (0.5, 0.5, -0.707): coordinates (0.75, 0.25), laid half over white.
    Add(quad, Mat4::RotationX(kPi / 4) * Mat4::RotationZ(-kPi / 4) * kAhead);
    EXPECT_TRUE(CentreIs(stage.Render(), 0xDF9F80));
}

TEST_P(EveryPath, EverythingIsDrawnAlikeAfterTheDeviceIsReset) {
    stage.AddTexture("grid.png", 16, [](float u, float v) { return gfx::Color{u, v, 1, 1}; });
    AgModelImage ball = test::SphereModel();
    AddLayer(ball, AgLayerKind::Base, "grid.png");
    stage.AddDirectionalLight(kSlanting, Grey(1));
    Add(ball);
    const gfx::Image before = stage.Render();

    agInvalidateDeviceObjects();
    stage.Device().Reset(64, 64);
    agRestoreDeviceObjects();
    EXPECT_TRUE(stage.Render().pixels == before.pixels);
    EXPECT_LT(test::CountPixels(before, 0), 3500);
}

TEST(Lighting, TheLowestShaderLevelIsUnlit) {
    test::RenderStage stage({.shaderLevel = kShaderLevelFixed});
    AgModelImage quad = QuadModel(0.5f);
    quad.materials[0].colour.value = {1, 0.5f, 0};
    stage.AddDirectionalLight(kForward, Grey(1));
    stage.Add(quad, Mat4::Translation({-1, 0, 2}));
    stage.Add(test::WithBones(quad), Mat4::Translation({1, 0, 2}));

    const gfx::Image image = stage.Render();
    EXPECT_TRUE(PixelIs(image, 16, 32, 0xFF8000));
    EXPECT_TRUE(PixelIs(image, 48, 32, 0xFF8000));
}

TEST(Lighting, VertexColoursTintTheTextureAndBlendByTheirAlpha) {
    test::RenderStage stage({});
    stage.AddTexture("grey.png", {0.5f, 0.5f, 0.5f, 1});
    AgModelImage quad = QuadModel();
    AddLayer(quad, AgLayerKind::Base, "grey.png");
    test::AddVertexColour(quad, {2, 1, 0, 0.5f});
    stage.AddDirectionalLight(kForward, Grey(1));
    stage.Add(quad, kAhead);
    EXPECT_TRUE(CentreIs(stage.Render(), 0x804000));
}

TEST(Lighting, AHighRangeLightKeepsItsStrength) {
    for (const bool bumpMapped : {false, true}) {
        test::RenderStage stage({.hdrMode = true});
        stage.Device().SetRenderTarget(gfx::Texture::CreateTarget(64, 64, gfx::Format::A16B16G16R16F));
        stage.AddTexture("flat.png", {0.5f, 0.5f, 0.5f, 1});
        AgModelImage quad = QuadModel();
        if (bumpMapped) AddLayer(quad, AgLayerKind::Bump, "flat.png");
        stage.AddDirectionalLight(kForward, {4, 0, 0});
        stage.AddDirectionalLight(kForward, {0, 0.25f, 0});
        stage.Add(quad, kAhead);

        const gfx::Color lit = stage.Render().At(32, 32);
        EXPECT_NEAR(lit.r, 4, 0.1);
        EXPECT_NEAR(lit.g, 0.25, 0.01);
    }
}

TEST(Lighting, ASkinnedPartLitAtItsVerticesIsLitAlikeAtTheFullLevel) {
    const auto render = [](std::uint32_t level) {
        test::RenderStage stage({.shaderLevel = level});
        stage.AddDirectionalLight(kSlanting, Grey(0.5f));
        stage.AddPointLight({0, 0, 1}, 16, {0.25f, 0, 0});
        AgModel* model = stage.Add(test::WithBones(QuadModel(1, 8)), kAhead);
        // A see-through part is not shaded for each pixel, so its vertices are lit even at the full level.
        model->data->materials[0].transparency = 0.25f;
        return stage.Render();
    };
    const gfx::Image full = render(kShaderLevelFull);
    // Half of 0.5 from the slanting light, 0.25 red from the point one unit away; three quarters over black.
    EXPECT_TRUE(CentreIs(render(kShaderLevelBasic), 0x603030));
    EXPECT_TRUE(CentreIs(full, 0x603030));
    EXPECT_TRUE(PixelIs(full, 20, 44, 0x603030, 6));
}

/// A quad whose normal map leans 45 degrees toward growing u on its left half, and toward growing v on its right.
AgModelImage LeaningQuad(test::RenderStage& stage) {
    stage.AddTexture("lean_normalmap.png", 16, [](float u, float) {
        constexpr float kLeaning = 0.5f + 0.5f / std::numbers::sqrt2_v<float>;
        return u < 0.5f ? gfx::Color{kLeaning, 0.5f, kLeaning, 1} : gfx::Color{0.5f, kLeaning, kLeaning, 1};
    });
    AgModelImage quad = QuadModel();
    AddLayer(quad, AgLayerKind::Bump, "lean_normalmap.png");
    return quad;
}

TEST(BumpMapping, NormalsLeanAlongTheTextureWhateverSkinsThePart) {
    for (const int bones : {0, 2, 90}) {
        test::RenderStage stage({});
        const AgModelImage quad = LeaningQuad(stage);
        // Upside down, so that the tangent frames must turn too: u grows to the left and v upward.
        stage.Add(bones ? test::WithBones(quad, bones) : quad, Mat4::RotationZ(kPi) * kAhead);
        stage.AddDirectionalLight({1, 0, 1}, {1, 0, 0});
        stage.AddDirectionalLight({0, -1, 1}, {0, 1, 0});

        const gfx::Image image = stage.Render();
        EXPECT_TRUE(PixelIs(image, 40, 32, 0xFF8000, 4)) << bones << " bones";
        EXPECT_TRUE(PixelIs(image, 24, 32, 0x80FF00, 4)) << bones << " bones";
    }
}

TEST(BumpMapping, AmbientLightComesFromAboveOverThatOfTheGround) {
    test::RenderStage stage({});
    stage.Add(LeaningQuad(stage), kAhead);
    agSetAmbientLight({1, 0, 0});
    agSetGlobalVec3A({0, 0.25f, 0});

    const gfx::Image image = stage.Render();
    EXPECT_TRUE(PixelIs(image, 24, 32, 0x804000, 3)) << "facing sideways";
    EXPECT_TRUE(PixelIs(image, 40, 32, 0x254000, 3)) << "facing half down";
}

/// A bump-mapped quad that shows only its highlight, with its gloss taken from `glossAt` the texture's u.
gfx::Image RenderGlossyQuad(bool highRange, bool merged, int lights, const std::function<float(float u)>& glossAt) {
    test::RenderStage stage({.hdrMode = highRange});
    if (highRange) stage.Device().SetRenderTarget(gfx::Texture::CreateTarget(64, 64, gfx::Format::A16B16G16R16F));
    agSettings().mergePasses = merged;
    stage.AddTexture("gloss_normalmap.png", 16, [&](float u, float) { return gfx::Color{0.5f, 0.5f, 1, glossAt(u)}; });
    AgModelImage quad = QuadModel();
    quad.materials[0].diffuse.value = 0;
    quad.materials[0].specular.value = 1;
    AddLayer(quad, AgLayerKind::Bump, "gloss_normalmap.png");
    stage.Add(quad, kAhead);
    agSetAmbientLight(Grey(0));
    stage.AddDirectionalLight(kForward, {1, 0, 0});
    // From the side their highlights are below 0.002.
    for (int more = 1; more < lights; ++more) stage.AddDirectionalLight({1, 0, 0}, Grey(0.5f));
    return stage.Render();
}

// The normal map's alpha is the gloss. The high-range programs expand it as they do the normal, so that half of it
// gives no highlight and less gives none either, rather than taking light away.
TEST(BumpMapping, AHighlightTakesItsGlossFromTheNormalMapsAlpha) {
    constexpr float kGlosses[] = {1.0f, 0.75f, 0.5f, 0.25f};  // One for each quarter of the quad, left to right.
    for (const bool highRange : {false, true}) {
        // Separately, merged with the light in one draw, and merged with the highlights of three lights in one.
        for (const auto& [merged, lights] : {std::pair{false, 1}, {true, 1}, {true, 3}}) {
            SCOPED_TRACE(testing::Message()
                         << "high range " << highRange << ", merged " << merged << ", lights " << lights);
            const gfx::Image full = RenderGlossyQuad(highRange, merged, lights, [](float) { return 1.0f; });
            const gfx::Image banded =
                RenderGlossyQuad(highRange, merged, lights, [&](float u) { return kGlosses[static_cast<int>(u * 4)]; });
            ASSERT_GT(full.At(32, 32).r, 0.5f);
            // The quad spans x from 16 to 48; the middle of each quarter is clear of the filtering at its edges.
            for (int quarter = 0; quarter < 4; ++quarter) {
                const float gloss = kGlosses[quarter];
                const float factor = highRange ? std::max(2 * gloss - 1, 0.0f) : gloss;
                for (int x = 18 + 8 * quarter; x < 22 + 8 * quarter; ++x) {
                    EXPECT_NEAR(banded.At(x, 32).r, full.At(x, 32).r * factor, 0.015f)
                        << "gloss " << gloss << ", x " << x;
                }
            }
        }
    }
}

TEST(BumpMapping, ReflectsTheSkyMapWhenThatIsSwitchedOn) {
    for (const bool hdrMode : {false, true}) {
        test::RenderStage stage({.hdrMode = hdrMode});
        stage.AddTexture("blue.png", {0, 0, 1, 1});
        agSetSkyMap(0,
                    test::CubeMapFile(16,
                                      [](const Vec3& d) {
                                          return gfx::Color{d.x > 0.7f ? 1.0f : 0, d.y < -0.7f ? 1.0f : 0, 0, 1};
                                      }),
                    test::CubeMapFile(2, [](const Vec3&) {
                        return gfx::Color{0, 0, 0, 1};
                    }));
        AgModelImage quad = LeaningQuad(stage);
        AddLayer(quad, AgLayerKind::Reflection, "blue.png");
        quad.materials[0].reflection = 1;
        stage.Add(quad, kAhead);

        const gfx::Image image = stage.Render();
        EXPECT_TRUE(PixelIs(image, 24, 32, 0xFF0000, 3));
        EXPECT_TRUE(PixelIs(image, 40, 32, 0x00FF00, 3));
        agSetEnvReflection(false);
        EXPECT_TRUE(CentreIs(stage.Render(), 0x0000FF));
    }
}

TEST(Showcase, EveryLevelDrawsTheSameSceneAndLinksNothingAfterItsFirstFrame) {
    const std::pair<const char*, test::RenderStage::Options> levels[] = {
        {"models_unlit", {kShaderLevelFixed, false, 800, 600}},
        {"models_basic", {kShaderLevelBasic, false, 800, 600}},
        {"models_full", {kShaderLevelFull, false, 800, 600}},
        {"models_full_high_range", {kShaderLevelFull, true, 800, 600}},
    };
    for (const auto& [name, options] : levels) {
        SCOPED_TRACE(name);
        test::RenderStage stage(options);
        const std::vector<AgModel*> models = test::BuildShowcase(stage);
        for (AgModel* model : std::span(models).subspan(1)) model->shadowKind = AgShadowKind::Volume;
        const gfx::Image first = stage.Render();
        test::KeepPicture(first, name);

        const gfx::Color glossyBall = first.At(230, 430);
        EXPECT_GT(glossyBall.r, 2 * glossyBall.g);
        EXPECT_EQ(test::CountPixels(first, 0, 0), 0) << "the sky and the ground leave no gap";

        const std::uint64_t linked = stage.Device().GetStatistics().programsLinked;
        EXPECT_TRUE(stage.Render().pixels == first.pixels) << "no state is carried from frame to frame";
        EXPECT_EQ(stage.Device().GetStatistics().programsLinked, linked);
    }
}

/// Draws the stage's scene with merged passes and then with separate ones. Returns the largest colour difference and
/// how many draws the merging saved.
std::pair<float, std::uint64_t> CompareMergedWithSeparate(test::RenderStage& stage) {
    agSettings().mergePasses = true;
    const std::uint64_t before = stage.Device().GetStatistics().draws;
    const gfx::Image merged = stage.Render();
    const std::uint64_t mergedDraws = stage.Device().GetStatistics().draws - before;
    agSettings().mergePasses = false;
    const gfx::Image separate = stage.Render();
    const std::uint64_t separateDraws = stage.Device().GetStatistics().draws - before - mergedDraws;
    agSettings().mergePasses = true;

    float worst = 0;
    for (std::size_t i = 0; i < merged.pixels.size(); ++i) {
        worst = std::max(worst, Length(Rgb(merged.pixels[i]) - Rgb(separate.pixels[i])));
    }
    return {worst, separateDraws - mergedDraws};
}

test::RenderStage::Options CompareOptions(bool highRange) {
    return {.hdrMode = highRange, .width = 160, .height = 120};
}

void UseTargetOfTheRange(test::RenderStage& stage, bool highRange) {
    const gfx::Format format = highRange ? gfx::Format::A16B16G16R16F : gfx::Format::A8R8G8B8;
    stage.Device().SetRenderTarget(gfx::Texture::CreateTarget(160, 120, format));
}

// From 3 units back, under a sky that is bright above and dark below, half weighted.
void LookAtBallsUnderASky() {
    agSetViewMatrix(InverseRigid(Mat4::Translation({0, 0, -3})));
    agSetSkyMap(0,
                test::CubeMapFile(16,
                                  [](const Vec3& d) {
                                      return gfx::Color{0.3f, 0.5f, d.y > 0 ? 1.0f : 0.2f, 1};
                                  }),
                test::CubeMapFile(4, [](const Vec3& d) {
                    return gfx::Color{0.2f, 0.3f, d.y > 0 ? 0.8f : 0.1f, 1};
                }));
    agSetSkyMapWeight(0, 0.5f);
}

// Each separate pass rounds to the target's precision, and the merged ones emulate eight-bit directions.
TEST(Showcase, MergedPassesGiveThePictureOfTheSeparateOnes) {
    for (const bool highRange : {false, true}) {
        test::RenderStage stage(CompareOptions(highRange));
        UseTargetOfTheRange(stage, highRange);
        test::BuildShowcase(stage);
        stage.AddPointLight({-3, 2, 2}, 30, {0.2f, 0.6f, 1.6f});

        const std::uint64_t draws = stage.Device().GetStatistics().draws;
        stage.Render();
        const std::uint64_t mergedDraws = stage.Device().GetStatistics().draws - draws;
        const auto [worst, saved] = CompareMergedWithSeparate(stage);
        EXPECT_GT(saved, 2 * mergedDraws);
        EXPECT_LT(worst, 0.025f) << "high range: " << highRange;
    }
}

// Highlights are sharp, so they show a fault in the half-way vectors, the ramp or the gloss at once.
TEST(Showcase, MergedHighlightsGiveThoseOfTheSeparatePasses) {
    for (const bool highRange : {false, true}) {
        for (const int lights : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "high range " << highRange << ", lights " << lights);
            test::RenderStage stage(CompareOptions(highRange));
            UseTargetOfTheRange(stage, highRange);
            LookAtBallsUnderASky();
            agSetAmbientLight({0.1f, 0.1f, 0.1f});
            agSetFog(true, 2, 6, 40, 90, 60);
            stage.AddTexture("studs.png", 64, [](float u, float v) {
                const float height = 0.25f * std::abs(std::sin(4 * kPi * u) * std::sin(4 * kPi * v));
                return gfx::Color{height, height, height, 1};
            });
            stage.AddTexture("stripes.png", 64, [](float u, float) {
                return gfx::Color{1, u < 0.5f ? 1.0f : 0.5f, 1, 1};
            });

            AgModelImage glossy = test::SphereModel(0.6f, 16, 8);
            glossy.materials[0].colour.value = {0.9f, 0.3f, 0.25f};
            glossy.materials[0].specular.value = 0.8f;
            AddLayer(glossy, AgLayerKind::Base, "stripes.png");
            AgModelImage bumpy = test::SphereModel(0.6f, 16, 8);
            bumpy.materials[0].specular.value = 0.6f;
            AddLayer(bumpy, AgLayerKind::Bump, "studs.png");
            stage.Add(glossy, Mat4::Translation({-0.7f, 0, 0}));
            stage.Add(bumpy, Mat4::Translation({0.7f, 0, 0}));
            // Its tangents lean toward the stretch, which the up vector of the world cannot follow.
            stage.Add(bumpy, Mat4::Scaling({1.6f, 0.5f, 1}) * Mat4::RotationZ(0.7f) * Mat4::Translation({0, 0.8f, 1}));

            stage.AddDirectionalLight({0.3f, -0.5f, 1}, {0.9f, 0.85f, 0.8f});
            if (lights > 1) stage.AddPointLight({-2, 1, -1}, 12, {0.3f, 0.5f, 1.4f});
            if (lights > 2) stage.AddDirectionalLight({-0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.2f});

            const auto [worst, saved] = CompareMergedWithSeparate(stage);
            // Merged, a ball is a diffuse draw and one of highlights, which takes the fog where the target does not
            // clamp, and the fog otherwise; separately it is 4 + 2 for each light, and the fog. In the light of up
            // to two, a ball is one draw, but for the stretched one.
            const int inOne = lights <= AgShaderSet::kMaxGlossyLights ? (highRange ? 1 : 2) : 0;
            EXPECT_EQ(saved, 3 * (2 + 2 * lights + (highRange ? 1 : 0)) + 2 * inOne);
            // The highlights alone differ by under 2 of 255; the merged diffuse draw brings the rest.
            EXPECT_LT(worst, 7.0f / 255) << "largest difference " << worst * 255 << " of 255";
        }
    }
}

// A mirror's sphere map joins its diffuse draw; where its base is cut out, the reflection must still lie over the sky
// behind it.
TEST(Showcase, MergedMirrorGivesThePictureOfTheSeparatePasses) {
    for (const bool highRange : {false, true}) {
        for (const bool glossy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "high range " << highRange << ", glossy " << glossy);
            test::RenderStage stage(CompareOptions(highRange));
            UseTargetOfTheRange(stage, highRange);
            LookAtBallsUnderASky();
            agSetAmbientLight({0.2f, 0.15f, 0.1f});
            agSetFog(true, 2, 5, 40, 90, 60);
            stage.AddTexture("chrome.png", 32, [](float u, float v) {
                return gfx::Color{v, 0.5f + 0.5f * u, 1 - v, u < 0.25f ? 0.5f : 1.0f};
            });
            // Its alpha is its brightness, so that the black half of the ball, toward the left, is cut out.
            stage.AddTexture("holes_alpha_s.png", 32, [](float u, float) {
                return u < 0.5f ? gfx::Color{0, 0, 0, 1} : gfx::Color{1, 0.8f, 0.6f, 1};
            });

            AgModelImage mirror = test::SphereModel(0.8f, 16, 8);
            mirror.materials[0].colour.value = {0.9f, 0.7f, 0.5f};
            mirror.materials[0].reflection = 0.6f;
            if (glossy) mirror.materials[0].specular.value = 0.7f;
            AddLayer(mirror, AgLayerKind::Base, "holes_alpha_s.png");
            AddLayer(mirror, AgLayerKind::Reflection, "chrome.png");
            stage.Add(mirror, Mat4::Identity());
            stage.AddDirectionalLight({0.3f, -0.5f, 1}, {0.9f, 0.85f, 0.8f});
            stage.AddPointLight({-2, 1, -1}, 12, {0.3f, 0.5f, 1.4f});

            const auto [worst, saved] = CompareMergedWithSeparate(stage);
            // Separately the mirror is ambient, sky, two lights, base, sphere map and fog, and the glossy one adds
            // the sky's and two lights' highlights, which merged take one draw, and the fog where the target does
            // not clamp.
            EXPECT_EQ(saved, (glossy ? 7 + (highRange ? 1 : 0) : 6));
            EXPECT_LT(worst, (highRange ? 2.0f : 4.0f) / 255) << "largest difference " << worst * 255 << " of 255";
        }
    }
}

TEST(LookupTextures, HoldDirectionsAndTexelNumbers) {
    ASSERT_TRUE(agCreateLookupTextures());
    const AgLookupTextures& textures = agLookupTextures();
    EXPECT_EQ(textures.normalisationCube->Read(0, gfx::CubeFace::PositiveX).As<gfx::Argb>().front(), 0xC8C8C8u);
    EXPECT_EQ(textures.normalisationCube->Read(0, gfx::CubeFace::PositiveZ).As<gfx::Argb>().back(), 0xC835C8u);
    EXPECT_EQ(textures.depthRamp->Read().As<gfx::Argb>()[1000], 0xE86000u);
}

TEST(ShaderSet, EveryProgramCompiles) {
    for (const bool hdrMode : {false, true}) {
        const test::RenderStage stage({.hdrMode = hdrMode});
        EXPECT_EQ(stage.Device().LastError(), "");
        int programs = 0;
        for (const auto& [rigid, skinned] : agShaderSet().vertexPrograms) programs += !!rigid.shader + !!skinned.shader;
        EXPECT_EQ(programs, 2 * 23 + 3 + 2);
        for (int lights = 0; lights <= AgShaderSet::kMaxLights; ++lights) {
            const AgShaderSet& set = agShaderSet();
            EXPECT_TRUE(set.merged[lights] && set.mergedBump[lights] && set.mergedMirror[lights] &&
                        set.highlights[lights] && set.highlightsBump[lights])
                << lights;
            if (lights <= AgShaderSet::kMaxGlossyLights) {
                EXPECT_TRUE(set.mergedGlossy[lights] && set.mergedGlossyBump[lights]) << lights;
            }
        }
    }
}

}  // namespace
