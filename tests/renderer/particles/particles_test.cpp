#include "renderer/particles/particle_steps.h"
#include "renderer/textures/texture_record.h"
#include "support/gfx/pictures.h"
#include "support/renderer/renderer_fixture.h"
#include "support/temp_dir.h"

namespace {

using content::ModelBuilder;

Emitter& PlaceEmitter(ModelBuilder model, AgEmitterRecord record, const Vec3& position = {}) {
    record.node = model.AddNode("source");
    model.AddEmitter(record, 10);
    Emitter& emitter = *test::TestScene::Place(model, position)->emitters.at(0);
    agSampleEmitter(emitter);
    return emitter;
}

/// A model whose one mesh has a single triangle for particles, facing up, with its right angle at the origin.
Emitter& PlaceOverTriangle(AgEmitterRecord record) {
    ModelBuilder model;
    record.node = model.AddNode("source");
    model.AddMesh("floor", record.node).AddBox(model.AddMaterial({1, 1, 1}), {}, {4, 0.1f, 4});
    AgModelImage image = model.Build();
    image.meshes[0].vertexLists = {{{{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, {{0, 1, 2}}}};
    image.emitters = {record};
    Emitter& emitter = *test::TestScene::Place(agCreateRenderObject5(content::WriteModel(image)))->emitters.at(0);
    agSampleEmitter(emitter);
    return emitter;
}

class Particles : public testing::Test {
    test::TestScene scene_;
};

TEST_F(Particles, RateOneGivesThirtyASecondAtAnyFrameRate) {
    for (const int framesPerSecond : {15, 30, 60}) {
        Emitter& emitter = PlaceEmitter({}, {});
        for (int frame = 0; frame < 100 * framesPerSecond; ++frame) agSpawnParticles(emitter, 30.0f / framesPerSecond);
        EXPECT_NEAR(emitter.particles.size(), 3000, 150) << framesPerSecond;
    }
}

// Each step has one chance more than whole particles are due, the last of them at the fraction left over: at a rate of
// 0, a particle now and then, when the draw is 0, one in 32768.
TEST_F(Particles, RateZeroStillTakesItsOneChanceAStep) {
    Emitter& emitter = PlaceEmitter({}, {.emissionRate{.value = 0}});
    constexpr int kSteps = 400000;
    for (int step = 0; step < kSteps; ++step) agSpawnParticles(emitter, 1);
    EXPECT_GT(emitter.particles.size(), 0U);
    EXPECT_LT(emitter.particles.size(), 4U * kSteps / 32768);
}

TEST_F(Particles, NegativeRateKeepsOneAliveAndItsTrailFollowsItsPath) {
    Emitter& emitter = PlaceEmitter({}, {.emissionRate{.value = -1},
                                         .speed = AgCurveRange::Of(1, 1),
                                         .lifetime = AgCurveRange::Of(20, 20),
                                         .force{.value{1, 0, 0, 0}},
                                         .forceStrength{.value = 0.1f},
                                         .trailCount{.value = 1},
                                         .trailSpacing{.value = 5}});
    std::vector<Vec3> path;
    for (int step = 0; step < 20; ++step) {
        agSpawnParticles(emitter, 1);
        agMoveParticles(emitter, 1);
        ASSERT_EQ(emitter.particles.size(), 2U);
        path.push_back(emitter.particles.back().position);
        EXPECT_EQ(emitter.particles.front().position, step < 5 ? Vec3{} : path[step - 5]);
        agAgeParticles(emitter, 1);
    }
    EXPECT_TRUE(emitter.particles.empty());
    EXPECT_LT(Length(path[1] - Vec3{0.1f, 1.99f, 0}), 1e-6f);
}

TEST_F(Particles, StartOnTheirShapeAtTheEmittersScale) {
    struct Case {
        AgEmitterShape shape;
        std::array<Vec4, 8> vectors;
        bool (*holds)(const Vec3&);
    };
    using enum AgEmitterShape;
    static constexpr float kSlack = 1e-4f;
    const Case cases[] = {
        {Segment,
         {{{-1, -1, -1}, {1, 1, 1}}},
         [](const Vec3& p) { return p.x == p.y && p.x == p.z && std::abs(p.x) <= 2; }},
        {Disc,
         {{{1, 0, 0}, {2, 1}}},
         [](const Vec3& p) { return std::abs(p.x) < kSlack && std::abs(Length(p) - 3) < 1 + kSlack; }},
        {Rectangle,
         {{{1, 2}, {2, 3}, {0, 0, 1}}},
         [](const Vec3& p) { return p.x >= 2 && p.x <= 4 && p.y >= 4 && p.y <= 6 && p.z == 0; }},
        {Sphere, {{{}, {3, 3}}}, [](const Vec3& p) { return std::abs(Length(p) - 6) < kSlack; }},
        {MeshVertices, {}, [](const Vec3& p) { return p.y == 0 && p.x * p.z == 0 && std::fmod(p.x + p.z, 4.0f) == 0; }},
        {MeshEdges, {}, [](const Vec3& p) { return p.y == 0 && (p.x * p.z == 0 || std::abs(p.x + p.z - 4) < kSlack); }},
        {MeshFaces, {}, [](const Vec3& p) { return p.y == 0 && p.x >= 0 && p.z >= 0 && p.x + p.z <= 4 + kSlack; }},
    };
    for (const Case& c : cases) {
        Emitter& emitter = PlaceOverTriangle({.shape = c.shape, .shapeVectors = c.vectors, .scale{.value = 2}});
        agSpawnParticles(emitter, 100);
        Vec3 spread;
        for (const Particle& particle : emitter.particles) {
            EXPECT_TRUE(c.holds(particle.position)) << static_cast<int>(c.shape);
            const Vec3 apart = particle.position - emitter.particles.front().position;
            spread += Times(apart, apart);
        }
        EXPECT_GT(Length(spread), 10) << static_cast<int>(c.shape);
    }
}

TEST_F(Particles, OwnerCanScaleValuesAndTakeOverTheForce) {
    Emitter& emitter = PlaceEmitter({}, {.transparency{.value = 1.7f}});
    emitter.scaleFactor = 3;
    emitter.multipliers.size.max = 2;
    agSetEmitterFlag(emitter, EmitterFlag::ForceVector, false);
    emitter.forceVector = {7, 8, 9};
    agSampleEmitter(emitter);
    EXPECT_EQ(emitter.values.size.min, 3);
    EXPECT_EQ(emitter.values.size.max, 6);
    EXPECT_EQ(emitter.forceVector, (Vec3{7, 8, 9}));
    EXPECT_EQ(emitter.transparency, 1);
}

TEST_F(Particles, ArePushedOutOfFacesEdgesCornersAndPlanes) {
    Emitter& emitter = PlaceOverTriangle({});
    const std::pair<Vec3, Vec3> contacts[] = {{{1, 0.5f, 1}, {0, 1, 0}},
                                              {{-0.3f, 0.4f, 1}, {-0.6f, 0.8f, 0}},
                                              {{-0.3f, 0, -0.4f}, {-0.6f, 0, -0.8f}},
                                              {{1, 1.05f, 1}, {}}};
    for (const auto& [position, normal] : contacts) {
        Particle particle{.position = position, .previousPosition = position, .size = 1, .restitution = 0.5f};
        agCollideParticleWithMesh(particle, emitter, *emitter.instance->meshes[0]);
        EXPECT_LT(Length(particle.velocityPush - normal * 0.75f), 1e-5f) << position.x;
        EXPECT_LT(Length(particle.displacementPush - normal * 0.25f), 1e-5f) << position.x;
    }

    emitter.planes = {{0, 1, 0, 2}};
    Particle falling{.velocity = {0, -4, 0}, .mass = 1e9f};
    agMoveParticle(falling, emitter, 1);
    EXPECT_FLOAT_EQ(falling.position.y, -2);
    EXPECT_NEAR(falling.velocity.y, 0.4f, 1e-5f);
}

/// The view shows x and y from -2 to 2, sixteen pixels to the unit. The texture is red, green / blue, white.
class DrawnParticles : public test::RendererTest {
protected:
    DrawnParticles() {
        using namespace std::string_view_literals;
        folder_.Write("spark.tga",
                      "\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\x20"
                      "\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF\xFF"sv);
        folder_.Enter();
        agSetProjectionMatrix(Mat4::Scaling({0.5f, 0.5f, 0.1f}));
        agSetViewMatrix(Mat4::Translation({0, 0, 5}));
        agApplyViewProjection();
    }

    Emitter& OneParticle(AgEmitterRecord record, const Vec3& position = {}) {
        ModelBuilder model;
        record.material = model.AddMaterial(
            AgMaterialRecord{.layers = {{.linearFilter = false, .texture = model.AddTexture("spark.tga")}}});
        record.emissionRate.value = -1;
        return PlaceEmitter(model, record, position);
    }

    gfx::Image Draw(Emitter& emitter, float dt, int steps = 1) {
        while (steps-- > 0) {
            agClearFrame();
            agUpdateEmitter(emitter, dt);
        }
        return ReadBack();
    }

private:
    TempDir folder_;
};

TEST_F(DrawnParticles, EveryKindShowsItsTextureTheRightWayRound) {
    using enum AgParticleDrawKind;
    struct Case {
        AgParticleDrawKind kind;
        gfx::Argb topLeft;
    };
    // All move to the right and start a quarter turn to the left.
    for (const Case& c :
         {Case{Billboards, 0xFF0000}, {PlaneQuads, 0xFF0000}, {VelocityQuads, 0x0000FF}, {RotatingQuads, 0x00FF00}}) {
        Emitter& emitter = OneParticle({.drawKind = c.kind,
                                        .startDirection{.value{1, 0, 0, 0}},
                                        .speed = AgCurveRange::Of(0.001f, 0.001f),
                                        .startAngle = AgCurveRange::Of(1.5708f, 1.5708f)});
        const gfx::Image picture = Draw(emitter, 1);
        EXPECT_TRUE(test::PixelIs(picture, 24, 24, c.topLeft)) << static_cast<int>(c.kind);
        EXPECT_NEAR(test::CountPixels(picture, 0x000000), 64 * 64 - 32 * 32, 66);
    }

    const AgEmitterRecord rising{
        .speed = AgCurveRange::Of(1, 1), .mass = AgCurveRange::Of(1e9f, 1e9f), .size = AgCurveRange::Of(0.5f, 0.5f)};
    AgEmitterRecord ribbon = rising;
    ribbon.drawKind = Ribbons;
    ribbon.trailCount.value = 2;
    ribbon.trailSpacing.value = 1;
    EXPECT_NEAR(test::CountPixels(Draw(OneParticle(ribbon, {0, -2, 0}), 1, 3), 0x000000), 64 * 64 - 16 * 32, 50);

    AgEmitterRecord streak = rising;
    streak.drawKind = Streaks;
    EXPECT_NEAR(test::CountPixels(Draw(OneParticle(streak), 1), 0x000000), 64 * 64 - 16, 1);
}

TEST_F(DrawnParticles, StepThroughASheetFadeOutAndRestWhileOutOfView) {
    const AgEmitterRecord record{
        .lifetime = AgCurveRange::Of(20, 20),
        .textureFrameRate{.value = -1},
        .useSpriteSheet = true,
        .spriteSheet{.width = 2, .height = 2, .cellWidth = 1, .cellHeight = 1, .columns = 2, .cellCount = 4}};
    Emitter& emitter = OneParticle(record);
    EXPECT_TRUE(test::PixelIs(Draw(emitter, 1, 11), 32, 32, 0x0000FF));
    EXPECT_TRUE(test::PixelIs(Draw(emitter, 1, 9), 32, 32, 0x7F7F7F));

    Emitter& unseen = OneParticle(record, {100, 0, 0});
    Draw(unseen, 1);
    EXPECT_TRUE(unseen.particles.empty());
}

}  // namespace
