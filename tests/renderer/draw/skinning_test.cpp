#include "renderer/draw/mesh_drawing.h"
#include "renderer/draw/quad_scene.h"
#include "renderer/parts/source_builder.h"
#include "renderer/shaders/shader_objects.h"

using test::PixelIs;
using test::QuadModel;

namespace {

/// An upright, rounded rod from y = -1.5 to 1.5.
AgModelImage Rod() {
    AgModelImage rod = test::SphereModel(1.5f, 12, 24);
    for (Vec3& position : rod.meshes[0].positions) position = Times(position, {0.2f, 1, 0.2f});
    return rod;
}

int CountDifferences(const gfx::Image& a, const gfx::Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) count += !PixelIs(a, x, y, b.ArgbAt(x, y) & 0xFFFFFF, 6);
    }
    return count;
}

struct Skinning {
    int bones;
    bool onThePalette;
    bool vertexShaderPath = true;
};

/// Two instances of one mesh set, their upper halves bent outward.
gfx::Image RenderBentRods(std::uint32_t shaderLevel, const Skinning& skinning) {
    test::RenderStage stage({.shaderLevel = shaderLevel});
    agSettings().vertexShaderPath = skinning.vertexShaderPath;
    agSetAmbientLight(Grey(0.25f));
    stage.AddDirectionalLight({1, -1, 1}, Grey(0.7f));
    AgMeshSet* rods = stage.AddMeshSet(test::WithBones(Rod(), skinning.bones));
    for (const float side : {-1.0f, 1.0f}) {
        AgModel* rod = stage.AddInstance(rods, Mat4::Translation({side, 0, 3}));
        rod->nodes[1]->local = Mat4::RotationZ(-side * kPi / 2);
        EXPECT_EQ(rod->meshes[0]->partTable->parts[0].PaletteSkinned(), skinning.onThePalette);
    }
    return stage.Render();
}

TEST(Skinning, ThePaletteTheProcessorAndTheFixedStageAgreeOnEachInstancesPose) {
    for (const std::uint32_t level : {kShaderLevelBasic, kShaderLevelFull}) {
        const gfx::Image reference = RenderBentRods(level, {2, true});
        EXPECT_EQ(agMaxPaletteMatrices(), 77);
        for (const int x : {10, 54}) EXPECT_FALSE(PixelIs(reference, x, 32, 0)) << "an arm, bent outward";
        for (const int x : {21, 43}) EXPECT_TRUE(PixelIs(reference, x, 21, 0)) << "where it was";

        // Entry 0 of the palette is the mesh's own, so 77 bones are one too many.
        for (const Skinning& other : {Skinning{76, true}, Skinning{77, false}}) {
            EXPECT_LE(CountDifferences(RenderBentRods(level, other), reference), 8) << other.bones << " bones";
        }
    }
    EXPECT_LE(CountDifferences(RenderBentRods(kShaderLevelFull, {2, false, false}),
                               RenderBentRods(kShaderLevelBasic, {2, true})),
              8);
}

TEST(Skinning, APrebuiltMeshMixesRigidSkinnedAndGroupedParts) {
    const auto sourceOf = [](AgModelImage model) {
        AgMeshSourceTable table;
        const auto build = model.meshes[0].Skinned() ? agBuildSkinnedSources : agBuildRigidSources;
        build(table, model.meshes[0], model.materials, true);
        return table.sources[0];
    };
    const auto patchAt = [](float x) {
        AgModelImage patch = QuadModel(0.2f);
        for (Vec3& position : patch.meshes[0].positions) position += {x, 1, 0};
        return patch;
    };
    AgModelImage model = test::WithBones(QuadModel(2));
    model.meshes[0].bones[1].boneIndices = {1};
    model.meshes[0].bones[1].boneCount = 1;
    model.prebuilt = true;
    model.sourceTables = {
        {.sources = {sourceOf(patchAt(-1.5f)), sourceOf(test::WithBones(patchAt(-0.5f))), sourceOf(patchAt(0.5f))},
         .groupsA = {{}, {sourceOf(patchAt(1.5f))}},
         .withNormals = 1}};

    test::RenderStage stage({});
    agSetAmbientLight(Grey(0.5f));
    stage.Add(model, kAhead)->nodes[1]->local = Mat4::Translation({0, -2, 0});
    const gfx::Image image = stage.Render();
    for (const auto& [x, y] : {std::pair{8, 16}, {24, 48}, {40, 16}, {56, 48}})
        EXPECT_TRUE(PixelIs(image, x, y, 0x808080));
}

TEST(Skinning, WeightsWithoutIndicesBlendTheBonesOfTheirGroupForEachInstance) {
    const std::array<Vec4, 3> positionsAndWeights{
        {{-0.3f, 0.3f, 0, 0.75f}, {0.3f, 0.3f, 0, 0.75f}, {0, -0.3f, 0, 0.75f}}};
    AgMeshSource triangle{.indices = {0, 1, 2},
                          .positionIndices = {0, 1, 2},
                          .format = vertex_format::kPositionBlend1,
                          .blendMode = 1,
                          .stride = sizeof(Vec4)};
    triangle.vertices.resize(sizeof positionsAndWeights);
    vertex_format::Store(triangle.vertices.data(), positionsAndWeights);
    AgModelImage model = test::WithBones(QuadModel(2));
    model.prebuilt = true;
    model.sourceTables = {{.groupsB = {{triangle}}}};

    test::RenderStage stage({});
    AgMeshSet* meshSet = stage.AddMeshSet(model);
    for (const float x : {-4.0f, 4.0f})
        stage.AddInstance(meshSet, kAhead)->nodes[1]->local = Mat4::Translation({x, 0, 0});
    const gfx::Image image = stage.Render();
    for (const int x : {16, 48}) EXPECT_TRUE(PixelIs(image, x, 32, 0xFFFFFF));
}

/// Four targets, of which number k moves the quad's right edge to x = 1.25 + k / 4.
AgModelImage WithMorphTargets(AgModelImage quad, int firstTarget, int targetCount) {
    AgMeshRecord& mesh = quad.meshes[0];
    for (int k = 0; k < 4; ++k) {
        const float x = 1.25f + 0.25f * k;
        mesh.morphTargets.push_back({{AgMorphTarget::kUnmoved, 0, AgMorphTarget::kUnmoved, 1},
                                     {{x, 1, 0}, {x, -1, 0}},
                                     {{0, 0, -1}, {0, 0, -1}}});
    }
    mesh.morphChannels = {{{{.target = firstTarget, .targetCount = targetCount}}}};
    quad.animationSets = {{{0}}};
    return quad;
}

TEST(Morphing, AChannelBlendsTowardOneTargetOrStepsThroughASequence) {
    struct Case {
        int targetCount;
        float weight;
        int width;  ///< In pixels, 16 to the unit.
    };
    for (const int bones : {0, 2, 90}) {
        test::RenderStage stage({});
        agSetAmbientLight(Grey(1));
        for (const Case& c :
             {Case{1, 0, 32}, Case{1, 0.5f, 36}, Case{3, 0.25f, 34}, Case{3, 2.25f, 45}, Case{3, 3.5f, 48}}) {
            const AgModelImage quad = WithMorphTargets(QuadModel(), 1, c.targetCount);
            AgModel* model =
                stage.Add(bones ? test::WithBones(quad, bones) : quad, Mat4::Translation({-0.02f, 0.02f, 2}));
            model->meshes[0]->channels[0].weight = c.weight;
            const gfx::Image image = stage.Render([model] { agDrawInstance(model); });
            EXPECT_EQ(test::CountPixels(image, 0xFFFFFF), 32 * c.width) << bones << " bones, weight " << c.weight;
        }
    }
}

TEST(Morphing, ASequenceWhoseChannelIsUnboundStillDrawsAndReadsNoTarget) {
    test::RenderStage stage({});
    agSetAmbientLight(Grey(1));
    AgModel* model = stage.Add(WithMorphTargets(QuadModel(), 1, 3), Mat4::Translation({-0.02f, 0.02f, 2}));
    AgMeshObject& mesh = *model->meshes[0];
    mesh.channels[0].weight = 0.5f;
    const auto width = [&] {
        return test::CountPixels(stage.Render([model] { agDrawInstance(model); }), 0xFFFFFF) / 32;
    };
    ASSERT_EQ(width(), 36);

    agSelectInstanceChannelSet(model, kNoIndex, 0);
    ASSERT_TRUE(mesh.channels[0].sequence);
    EXPECT_TRUE(agSelectMorphTargets(mesh).empty());
    EXPECT_GE(width(), 32);
}

TEST(LookAtMeshes, FaceTheCameraFromTheirOwnPlace) {
    test::RenderStage stage({});
    agSetAmbientLight(Grey(1));
    AgModelImage quad = QuadModel();
    quad.meshes[0].name = "lookat_flare";
    stage.Add(quad, Mat4::Translation({2, 0.02f, 0.02f}));
    agSetViewMatrix(InverseRigid(Mat4::RotationY(kPi / 2)));
    EXPECT_EQ(test::CountPixels(stage.Render(), 0xFFFFFF), 32 * 32);
}

}  // namespace
