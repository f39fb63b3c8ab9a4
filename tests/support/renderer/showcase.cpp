#include "support/renderer/showcase.h"

#include <algorithm>

#include "core/util/geometry.h"
#include "renderer/draw/pass_state.h"
#include "support/renderer/model_shapes.h"

namespace test {
namespace {

constexpr Vec3 kSunlight{0.45f, -0.7f, 0.5f};

gfx::Color SkyAt(const Vec3& direction) {
    if (direction.y < 0) return {0.25f, 0.22f, 0.2f, 1};
    const float haze = std::pow(1 - direction.y, 4.0f);
    return {0.2f + 0.5f * haze, 0.4f + 0.35f * haze, 0.8f, 1};
}

void AddTextures(RenderStage& stage) {
    stage.AddTexture("checks.png", 128, [](float u, float v) {
        const bool light = (static_cast<int>(8 * u) + static_cast<int>(8 * v)) % 2 == 0;
        return light ? gfx::Color{0.9f, 0.85f, 0.7f, 1} : gfx::Color{0.3f + 0.6f * u, 0.45f, 0.3f + 0.6f * v, 1};
    });
    stage.AddTexture("studs.png", 128, [](float u, float v) {
        const float height = 0.25f * std::abs(std::sin(8 * kPi * u) * std::sin(8 * kPi * v));
        return gfx::Color{height, height, height, 1};
    });
    stage.AddTexture("chrome.png", 64, [](float, float v) { return SkyAt({0, 1 - 2 * v, 0}); });
}

AgModelImage Ground() {
    AgModelImage ground = QuadModel(60, 24);
    for (Vec3& coordinates : ground.meshes[0].vectors) coordinates *= 10;
    AddLayer(ground, AgLayerKind::Base, "checks.png");
    AddLayer(ground, AgLayerKind::Bump, "studs.png");
    return ground;
}

/// Textured, glossy, bump-mapped, mirroring, and of coloured glass.
std::array<AgModelImage, 5> Balls() {
    std::array<AgModelImage, 5> balls;
    balls.fill(SphereModel(0.6f, 16, 8));
    auto& [textured, glossy, bumpy, mirror, glass] = balls;
    AddLayer(textured, AgLayerKind::Base, "checks.png");
    glossy.materials[0].colour.value = {0.9f, 0.3f, 0.25f};
    glossy.materials[0].specular.value = 0.8f;
    AddLayer(bumpy, AgLayerKind::Bump, "studs.png");
    bumpy.materials[0].colour.value = {0.9f, 0.8f, 0.4f};
    bumpy.materials[0].specular.value = 0.4f;
    AddLayer(mirror, AgLayerKind::Reflection, "chrome.png");
    mirror.materials[0].reflection = 0.8f;
    glass.materials[0].colour.value = {0.3f, 0.9f, 0.6f};
    glass.materials[0].transparency = 0.4f;
    return balls;
}

AgModelImage Figure() {
    AgModelImage figure = SphereModel(1.4f, 24, 32);
    AgMeshRecord& mesh = figure.meshes[0];
    for (Vec3& position : mesh.positions) position = Times(position, {0.3f, 1, 0.3f});
    for (Vec3& normal : mesh.normals) normal = Times(normal, {1, 0.3f, 1});
    AddLayer(figure, AgLayerKind::Base, "checks.png");
    return WithBones(figure, 20);
}

void SetSurroundings() {
    agSetViewMatrix(InverseRigid(Mat4::RotationX(0.25f) * Mat4::Translation({0, 3.5f, -6})));
    agSetProjection(0.2f, 0.15f, 0.135f, 100);
    agSetAmbientLight({0.3f, 0.3f, 0.33f});
    agSetGlobalVec3A({0.06f, 0.06f, 0.06f});
    agSetFog(true, 15, 75, 178, 191, 204);
    agSetSkyMap(0, CubeMapFile(64, SkyAt), CubeMapFile(4, SkyAt));
    agSetSkyMapWeight(0, 0.2f);
    RenderStage::AddDirectionalLight(kSunlight, {0.8f, 0.75f, 0.65f});
    RenderStage::AddPointLight({4, 1.5f, 1}, 24, {0.8f, 0.4f, 0.1f});
}

}  // namespace

std::vector<AgModel*> BuildShowcase(RenderStage& stage) {
    SetSurroundings();
    AddTextures(stage);
    std::vector<AgModel*> models{stage.Add(Ground(), Mat4::RotationX(kPi / 2))};

    AgMeshSet* figures = stage.AddMeshSet(Figure());
    for (int i = 0; i < 8; ++i) {
        const float offCentre = static_cast<float>(i) - 3.5f;
        models.push_back(stage.AddInstance(figures, Mat4::Translation({2 * offCentre, 1.4f, 5})));
        models.back()->nodes[1]->local = Mat4::RotationZ(-0.3f * offCentre);
    }

    float x = -4;
    for (const AgModelImage& ball : Balls()) {
        AgMeshSet* balls = stage.AddMeshSet(ball);
        for (int row = 9; row >= 0; --row) {
            const auto z = static_cast<float>(row * row) / 2 + 2.5f * static_cast<float>(row);
            models.push_back(stage.AddInstance(balls, Mat4::Translation({x * (1 + z / 10), 0.6f, z})));
        }
        x += 2;
    }
    return models;
}

}  // namespace test
