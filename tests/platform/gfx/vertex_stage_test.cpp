#include <cmath>

#include "platform/gfx/quad_test.h"
#include "platform/gfx/transforms.h"

namespace gfx {
namespace {

using test::CountPixels;
using test::PixelIs;

Matrix Translation(float x, float y, float z) {
    Matrix matrix;
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
    return matrix;
}

/// A tiny quad around the origin that faces the camera, 5 away, and fills the picture: it is lit like one point.
class VertexStageTest : public QuadTest {
protected:
    struct Vertex {
        Float3 position, normal;
        Argb diffuse, specular;
    };

    VertexStageTest() {
        state.view = Translation(0, 0, 5);
        state.projection = Orthographic(0.01f, 0.01f, 0, 100);
        state.material.diffuse = state.material.ambient = {1, 1, 1, 1};
        state.lighting.colorVertex = false;
    }

    Color Shade(Float3 normal = {0, 0, -1}, Argb diffuse = kWhite, Argb specular = 0) {
        ClearTo(0);
        std::vector<Vertex> corners;
        for (const float y : {0.01f, -0.01f}) {
            for (const float x : {-0.01f, 0.01f}) corners.push_back({{x, y, 0}, normal, diffuse, specular});
        }
        device.SetVertexFormat(vertex::kPosition | vertex::kNormal | vertex::kDiffuse | vertex::kSpecular);
        device.DrawVertices(Primitive::TriangleStrip, corners);
        return ReadBack().At(kSize / 2, kSize / 2);
    }

    void SwitchOn(int slot, const Light& light) {
        state.lighting.lights[slot] = light;
        state.lighting.lightEnabled[slot] = true;
    }

    static constexpr float kStep = 0.006f;
};

TEST_F(VertexStageTest, AddsEmissiveAmbientAndLambertLight) {
    state.material.emissive = {0.1f, 0, 0, 0};
    state.material.diffuse.a = 0.4f;
    state.lighting.ambient = 0x00404040;
    SwitchOn(5, {.diffuse = {0.5f, 0.5f, 0.5f}, .ambient = {0, 0, 0.2f}, .direction = {std::sqrt(3.0f), 0, 1}});
    const Color lit = Shade();
    EXPECT_NEAR(lit.r, 0.6f, kStep);
    EXPECT_NEAR(lit.g, 0.5f, kStep);
    EXPECT_NEAR(lit.b, 0.7f, kStep);
    EXPECT_NEAR(lit.a, 0.4f, kStep);
    EXPECT_NEAR(Shade({0, 0, 1}).g, 0.25f, kStep);
}

TEST_F(VertexStageTest, FadesAPointLightWithDistanceAndCutsItAtItsRange) {
    SwitchOn(1, {.type = LightType::Point,
                 .position = {0, 0, -2},
                 .range = 2.1f,
                 .attenuation0 = 1,
                 .attenuation1 = 0.5f,
                 .attenuation2 = 0.25f});
    SwitchOn(3, {.diffuse = {0.25f, 0, 0}});
    EXPECT_NEAR(Shade().r, 1 / 3.0f + 0.25f, kStep);
    state.lighting.lights[1].range = 1.9f;
    EXPECT_NEAR(Shade().r, 0.25f, kStep);
}

TEST_F(VertexStageTest, TurnsNormalsByTheInverseTransposeAndNormalisesOnRequest) {
    SwitchOn(0, {});
    state.world.m[2][2] = 4;
    EXPECT_NEAR(Shade({0.6f, 0, -0.8f}).r, 0.2f, kStep);
    state.lighting.normalizeNormals = true;
    EXPECT_NEAR(Shade({0.6f, 0, -0.8f}).r, 0.2f / std::hypot(0.6f, 0.2f), kStep);
}

TEST_F(VertexStageTest, AddsTheHighlightAfterTheTexture) {
    state.material.specular = {1, 1, 1, 1};
    state.material.power = 4;
    SwitchOn(0, {.specular = {1, 1, 1}, .direction = {std::sqrt(3.0f), 0, 1}});
    device.SetTexture(0, MakeTexture(1, {0xFF000000}));
    EXPECT_EQ(Shade().r, 0);
    state.lighting.specular = true;
    EXPECT_NEAR(Shade().r, 9 / 16.0f, kStep);  // cos^4 of the 30 degrees to the half vector
}

TEST_F(VertexStageTest, TakesMaterialColoursFromTheVertexWhenAsked) {
    SwitchOn(0, {.diffuse = {0.4f, 0.4f, 0.4f}});
    state.lighting.ambient = 0x333333;
    state.lighting.ambientSource = ColorSource::VertexSpecular;
    EXPECT_NEAR(Shade({0, 0, -1}, 0xFFFF0000, 0xFF00FF00).b, 0.6f, kStep);
    state.lighting.colorVertex = true;
    Shade({0, 0, -1}, 0xFFFF0000, 0xFF00FF00);
    EXPECT_TRUE(CentreIs(0x663300));
}

TEST_F(VertexStageTest, FogsLinearlyByViewDepthButNotOnTheScreen) {
    state.lighting.enabled = false;
    state.fog = {true, 0x0000FF, 15, 75};
    for (const auto& [depth, clear] : {std::pair{10.0f, 1.0f}, {45.0f, 0.5f}, {90.0f, 0.0f}}) {
        state.view = Translation(0, 0, depth);
        const Color fogged = Shade({}, 0xFFFF0000);
        EXPECT_NEAR(fogged.r, clear, kStep);
        EXPECT_NEAR(fogged.b, 1 - clear, kStep);
    }
    Cover(0xFF00FF00);
    EXPECT_TRUE(CentreIs(0x00FF00));
}

TEST_F(VertexStageTest, MakesCoordinatesFromTheCameraSpaceNormal) {
    state.lighting.enabled = false;
    device.SetTexture(0, MakeTexture(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, kWhite}));
    TextureStage& stage = state.stages[0];
    stage.coordSource = CoordSource::CameraSpaceNormal;
    stage.transformCoords = true;
    stage.transform = Translation(0.5f, 0.5f, 0);
    stage.transform.m[0][0] = 0.5f;
    stage.transform.m[1][1] = -0.5f;
    EXPECT_EQ(Shade({0.5f, 0.5f, -0.7f}), ToColor(0xFF00FF00));
    EXPECT_EQ(Shade({-0.5f, -0.5f, -0.7f}), ToColor(0xFF0000FF));
}

TEST_F(VertexStageTest, ShadesFlatFromTheFirstVertex) {
    state.shading = Shading::Flat;
    UseScreenVertices();
    device.DrawVertices(
        Primitive::TriangleList,
        std::array<ScreenVertex, 3>{{{0, 0, 0, 1, 0xFFFF0000}, {99, 0, 0, 1, kWhite}, {0, 99, 0, 1, kWhite}}});
    EXPECT_TRUE(CentreIs(0xFF0000));
}

TEST_F(VertexStageTest, BlendsWorldMatricesPlainAndIndexed) {
    struct BlendedVertex {
        Float3 position;
        float weight;
        std::array<std::uint8_t, 4> indices;
    };
    state.lighting.enabled = false;
    state.projection = Orthographic(kSize, kSize, 0, 100);
    state.vertexBlend = VertexBlend::OneWeight;
    device.SetWorldMatrix(0, Translation(8, 0, 0));
    device.SetWorldMatrix(1, Translation(0, 8, 0));
    device.SetWorldMatrix(200, Translation(-16, 0, 0));
    device.SetVertexFormat(vertex::BlendedPosition(2) | vertex::kPackedBlendIndices);
    for (const bool indexed : {false, true}) {
        state.indexedVertexBlend = indexed;
        device.DrawVertices(Primitive::PointList, std::array{BlendedVertex{{}, 0.25f, {1, 200}}});
    }
    EXPECT_TRUE(PixelIs(ReadBack(), 32 + 2, 32 - 6, kWhite));
    EXPECT_TRUE(PixelIs(ReadBack(), 32 - 12, 32 - 2, kWhite));
}

TEST_F(VertexStageTest, FeedsAProgramFromSeveralStreamsAndItsResultsToStagesAndFog) {
    const VertexProgramPtr program = device.CreateVertexProgram({"streams", {R"(
        void Main() {
            outPosition = inPosition;
            outDiffuse = c[255] + inNormal;
            outTexCoord0 = inTangent1;
            outFog = 0.5;
        })"}});
    ASSERT_TRUE(program) << device.LastError();
    const Float3 positions[] = {{-1, 1, 0}, {3, 1, 0}, {-1, -3, 0}};
    const Float4 coords[] = {{0, 0, 0.75f, 0}, {0, 0, 0.75f, 0}, {0, 0, 0.75f, 0}};
    device.SetVertexProgram(program);
    device.SetVertexLayout({{Attribute::Position, ElementType::ThreeFloats, 0, 0},
                            {Attribute::Normal, ElementType::ThreeFloats, 1, 0},
                            {Attribute::Tangent1, ElementType::TwoFloats, 3, 8}});
    device.SetStream(3, Buffer::Create(std::as_bytes(std::span(coords))), 0, sizeof(Float4));
    EXPECT_FALSE(device.SetVertexConstants(256, Float4{}));
    EXPECT_TRUE(device.SetVertexConstants(255, Float4{5, 0.5f, 0, 1}));
    device.SetTexture(0, MakeTexture(2, {0, 0xFF808080}));
    state.fog = {true, 0x0000FF};
    device.DrawVertices(Primitive::TriangleList, positions);
    EXPECT_TRUE(CentreIs(0x402080));
}

TEST_F(VertexStageTest, RedrawsASlantedSurfaceWithOtherProgramsAtExactlyItsDepth) {
    state.world = Translation(0.37f, -0.21f, 1.3f);
    state.world.m[0][2] = 0.61f;
    state.world.m[1][2] = -0.43f;
    state.projection = PerspectiveFov(0.9f, 1, 0.3f, 170);
    const Float3 corners[] = {{-2.3f, 2.1f, 0.2f}, {2.9f, 1.7f, -0.4f}, {-1.9f, -2.7f, 0.9f}, {2.2f, -2.4f, 0.1f}};
    device.SetVertexFormat(vertex::kPosition);
    state.lighting.ambient = 0x400000;
    SwitchOn(0, {.type = LightType::Point});
    device.DrawVertices(Primitive::TriangleStrip, corners);
    const int covered = CountPixels(ReadBack(), 0x400000);
    ASSERT_GT(covered, 1000);

    state.depth.compare = Compare::Equal;
    state.blend = {true, BlendFactor::One, BlendFactor::One};
    device.SetVertexConstants(
        16, Transpose(ObjectToClip(state.world, state.view, state.projection)).As<std::array<float, 16>>());
    for (const char* text :
         {"void Main() { outPosition = Transform(inPosition, 16); outDiffuse = vec4(0, 0.2, 0, 0); }",
          "void Main() { outFog = dot(inPosition, c[18]); outPosition = Transform(inPosition, 16);"
          "              outDiffuse = vec4(0, 0, 0.2, outFog); }"}) {
        device.SetVertexProgram(device.CreateVertexProgram({"pass", {text}}));
        device.DrawVertices(Primitive::TriangleStrip, corners);
    }
    EXPECT_EQ(CountPixels(ReadBack(), 0x403333), covered);
}

}  // namespace
}  // namespace gfx
