#include "core/util/geometry.h"
#include "renderer/model/orientation.h"
#include "renderer/post/offscreen_targets.h"
#include "support/gfx/pictures.h"
#include "support/renderer/model_shapes.h"
#include "support/renderer/near.h"
#include "support/renderer/render_stage.h"

namespace {

/// A ball above a wide ground, seen from the side.
class ShadowMaps : public testing::Test {
protected:
    static constexpr Vec3 kEye{0, 9, -9}, kBall{-2, 4, 0};

    ShadowMaps() {
        agSetViewMatrix(agBuildLookAtMatrix(kEye, {}, {0, 1, 0}));
        stage.AddDirectionalLight({0, -1, 0.3f}, {0.8f, 0.8f, 0.8f});
        ground = stage.Add(test::QuadModel(70, 4), Mat4::RotationX(kPi / 2));
        ball = stage.Add(test::SphereModel(1.5f), Mat4::Translation(kBall));
        shadows.shadowStrength = 0.45f;
    }

    /// A depth map gets the ground last, over the ball, so that only keeping the nearest caster shows the shadow.
    gfx::Image Render() {
        std::vector<AgModel*> receivers{ground}, casters{ball};
        casters.insert(casters.end(), moreCasters.begin(), moreCasters.end());
        if (shadows.floatMap) {
            receivers.insert(receivers.end(), casters.begin(), casters.end());
            casters.push_back(ground);
        }
        return stage.Render([&] {
            stage.DrawScene();
            shadows.RenderPass(receivers, casters, params);
        });
    }

    /// How much of its brightness without shadows the picture keeps at a point.
    float ShareAt(const gfx::Image& picture, const Vec3& point) {
        Vec3 at;
        TransformCoord(at, point, agState().viewProjection);
        return ShareAt(picture, std::lround((1 + at.x) * picture.width / 2),
                       std::lround((1 - at.y) * picture.height / 2));
    }
    float ShareAt(const gfx::Image& picture, int x, int y) { return picture.At(x, y).g / stage.Render().At(x, y).g; }

    test::RenderStage stage{{.width = 400, .height = 300}};
    AgModel *ground, *ball;
    std::vector<AgModel*> moreCasters;  ///< Besides the ball.
    OffscreenTargets shadows;
    ShadowParams params{.lightVector = {1, -1, 0}, .position = kEye};
};

TEST_F(ShadowMaps, DarkenTheGroundBehindACasterToTheSetStrength) {
    using enum ShadowSizeMode;
    const struct {
        const char* name;
        ShadowSizeMode sizeMode;
        bool floatMap, separateDepth;
        int mapSize, maskWidth;
    } kinds[] = {{"silhouette", Small, false, true, 512, 200},
                 {"float", Large, true, true, 2048, 400},
                 {"depth_texture", Medium, true, false, 1024, 200}};
    // A roof that reaches out over the far edge of the map.
    moreCasters.push_back(stage.Add(
        test::QuadModel(), Mat4::Scaling({8, 15, 1}) * Mat4::RotationX(kPi / 2) * Mat4::Translation({-22, 3, 30})));
    for (const auto& kind : kinds) {
        shadows.Invalidate();
        shadows.sizeMode = kind.sizeMode;
        shadows.floatMap = kind.floatMap;
        shadows.separateDepth = kind.separateDepth;
        shadows.Restore();
        EXPECT_EQ(shadows.ShadowMap().width, kind.mapSize);
        EXPECT_EQ(shadows.MaskTarget().width, kind.maskWidth);

        for (const bool pointLight : {false, true}) {
            const std::string name = std::string("shadow_") + kind.name + (pointLight ? "_point" : "");
            params.dropType = pointLight ? ShadowDropType::Point : ShadowDropType::Directional;
            params.lightVector = pointLight ? kBall + Vec3{-50, 50, 0} : Vec3{1, -1, 0};
            const gfx::Image picture = Render();
            test::KeepPicture(picture, name);
            EXPECT_NEAR(ShareAt(picture, {2, 0, 0}), 0.45f, 0.02f) << name;
            EXPECT_NEAR(ShareAt(picture, {2, 0, -3}), 1, 0.02f) << name;
            EXPECT_NEAR(ShareAt(picture, {-6, 0, -2}), 1, 0.02f) << name;
            EXPECT_NEAR(ShareAt(picture, {55, 0, 60}), 1, 0.02f) << name << ", outside the region";
            EXPECT_NEAR(ShareAt(picture, 160, 40), 1, 0.02f) << name << ", far beyond the edge of the map";
            EXPECT_NEAR(ShareAt(picture, kBall + 1.5f * Normalized({-0.5f, 1, -0.5f})), 1, 0.02f) << name;
            EXPECT_NEAR(ShareAt(picture, {-18, 0, 27}), 0.45f, 0.02f) << name << ", under the roof";
            EXPECT_NEAR(ShareAt(picture, {-18, 0, 60}), 1, 0.02f) << name << ", beyond the map in line with the roof";
        }
    }
}

TEST_F(ShadowMaps, DarkenTheGroundInEveryCornerOfTheView) {
    // The view then takes in a part of the region only.
    agSetProjection(0.2f, 0.15f, 0.135f, 20);
    const Mat4 screenToWorld = Inverse(agState().viewProjection);
    const auto groundAt = [&](float x, float y) {
        Vec3 nearPoint, farPoint;
        TransformCoord(nearPoint, {x, y, 0}, screenToWorld);
        TransformCoord(farPoint, {x, y, 1}, screenToWorld);
        return nearPoint + (farPoint - nearPoint) * (nearPoint.y / (nearPoint.y - farPoint.y));
    };
    std::vector<Vec3> shadowed;
    std::vector<AgModel*> casters;
    for (const float x : {-0.85f, 0.85f}) {
        for (const float y : {-0.85f, 0.2f}) {
            shadowed.push_back(groundAt(x, y));
            // Up the light from the point, and beyond it from the camera.
            casters.push_back(stage.Add(test::SphereModel(0.75f), Mat4::Translation(shadowed.back() + Vec3{-2, 2, 2})));
        }
    }
    std::vector<AgModel*> all = casters;
    all.insert(all.begin(), ground);
    params.lightVector = {1, -1, -1};

    for (const bool floatMap : {true, false}) {
        shadows.Invalidate();
        shadows.floatMap = floatMap;
        shadows.Restore();
        const gfx::Image picture = stage.Render([&] {
            stage.DrawScene();
            floatMap ? shadows.RenderPass(all, all, params) : shadows.RenderPass(all, casters, params);
        });
        for (const Vec3& point : shadowed) {
            EXPECT_NEAR(ShareAt(picture, point), 0.45f, 0.03f)
                << (floatMap ? "depths" : "silhouettes") << " at " << point.x << ", " << point.z;
        }
    }
}

TEST_F(ShadowMaps, CoverARegionOnWholeUnitsAheadOfTheCameraOrAroundTheFirstReceiver) {
    params.position = {10.7f, 2.2f, -3.9f};
    const std::pair<ShadowRangeType, Vec3> cases[] = {{ShadowRangeType::LevelAheadOfCamera, {10, 2, 11}},
                                                      {ShadowRangeType{7}, {10, 2, 11}},
                                                      {ShadowRangeType::AheadOfCamera, {10, -8, 6}},
                                                      {ShadowRangeType::AroundFirstReceiver, kBall}};
    agUpdateAllNodes();
    for (const auto& [rangeType, centre] : cases) {
        params.rangeType = rangeType;
        EXPECT_TRUE(test::Near(PlaceShadowRegion(params, *ball).value().centre, centre));
    }
}

TEST_F(ShadowMaps, LeaveTheSceneAndItsTargetAloneWhenTheyCannotBeDrawn) {
    RenderTarget scene;
    agCreateRenderTarget(scene, {.width = 40, .height = 30, .depthKind = RenderTargetDepth::Surface});
    agPushRenderTarget(scene);
    const gfx::Image plain = stage.Render();

    EXPECT_TRUE(Render().pixels == plain.pixels) << "no targets";
    shadows.Restore();
    EXPECT_FALSE(Render().pixels == plain.pixels);
    params.dropType = ShadowDropType::Point;
    params.lightVector = {0, 10, 0};
    EXPECT_TRUE(Render().pixels == plain.pixels) << "the light is inside the region";

    EXPECT_EQ(stage.Device().RenderTarget(), scene.colour);
    agPopRenderTarget();
}

}  // namespace
