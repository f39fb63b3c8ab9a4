#include <gmock/gmock.h>

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "core/util/geometry.h"
#include "ui2d/ags/ags_object.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

using content::AgsComposer;
using content::ColourKeys;
using content::PointKeys;
using testing::ElementsAre;

constexpr content::VmtPicture kPicture{.entry = 3, .width = 40, .height = 20};

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) < 1e-3 && std::abs(arg.y - y) < 1e-3;
}

class AgsPlayer : public testing::Test {
protected:
    ~AgsPlayer() override {
        SetScreenScaleX(1);
        SetScreenScaleY(1);
        SetClipRect(0, 0, 0, 0);
    }

    /// Binds `outer`, as animation 0 of a file in which `inner` is animation 1.
    void Bind() {
        ASSERT_TRUE(data.Load(content::WriteAgs({.animations = {outer.Animation(), inner.Animation()}})));
        ASSERT_TRUE(object.Bind(data, 0));
    }

    const ImageQuad& QuadAt(float time, std::size_t quad = 0) {
        object.SetTime(time);
        object.Draw();
        return object.GetQuads().at(quad);
    }

    AgsComposer outer{"outer", 21}, inner{"inner", 21};
    AgsData data;
    AgsObject object;
};

TEST_F(AgsPlayer, PlacesANestedTurnedLayerOnItsBezierCurve) {
    outer.AddNested("arm", 1, {.position = AgsPoint{300, 200}, .pivot = AgsPoint{10, 0}, .angle = kPi / 2});
    AgsLayer& layer = inner.AddPicture(kPicture, {.pivot = AgsPoint{20, 10}, .scale = AgsPoint{2, 1}});
    auto& points = inner.Animation().points;
    points.insert(points.end(), {{0, 0}, {80, 0}, {0, 40}, {16, 80}});
    layer.tracks[0].blocks[0].position = {{1, 2, 0, 20, AgsCurve::Bezier, 3, 4}};
    Bind();
    object.SetPosition({5, 7, 0});

    // Halfway, (a + 3 c1 + 3 c2 + b) / 8 = (16, 45), so the layer spans (-24, 35) to (56, 55).
    // Less the arm's pivot, a quarter turn takes (x, y) to (-y, x), and then comes (305, 207).
    const ImageQuad& quad = QuadAt(10);
    EXPECT_THAT(quad.corners, ElementsAre(IsAt(270, 173), IsAt(270, 253), IsAt(250, 253), IsAt(250, 173)));
    EXPECT_THAT(quad.texels, ElementsAre(IsAt(0, 0), IsAt(40, 0), IsAt(40, 20), IsAt(0, 20)));
    EXPECT_EQ(std::tuple(quad.typeId, quad.frame, quad.hidden), std::tuple(kVmtTypeId, 3, false));
    EXPECT_EQ(object.GetDrawnRect(), (AgsRect{250, 173, 20, 80}));
}

TEST_F(AgsPlayer, OutsideItsSegmentsAPositionCarriesOnWhileColourAndPivotHold) {
    AgsLayer& layer = outer.AddPicture(kPicture, {.position = PointKeys{{10, {0, 0}}, {14, {100, 0}}},
                                                  .pivot = PointKeys{{10, {0, 0}}, {14, {0, 8}}},
                                                  .colour = ColourKeys{{10, {1, 1, 1, 1}}, {14, {0, 1, 1, 1}}}});
    AgsChannelBlock& block = layer.tracks[0].blocks[0];
    for (auto* segments : {&block.position, &block.pivot, &block.colour}) *segments = {segments->at(1)};
    Bind();

    EXPECT_THAT(QuadAt(12).corners[0], IsAt(50, -4));
    EXPECT_THAT(QuadAt(18).corners[0], IsAt(200, -4));
    EXPECT_EQ(QuadAt(18).colour.r, 0.5f);
    EXPECT_THAT(QuadAt(6).corners[0], IsAt(-100, -4));
}

TEST_F(AgsPlayer, WrapsItsTimeOnlyWhileLooping) {
    outer.AddPicture(kPicture);
    inner = AgsComposer("still", 1);
    inner.AddPicture(kPicture);
    Bind();
    const auto timeShownFor = [&](float time) {
        object.SetTime(time);
        return object.GetTime();
    };

    EXPECT_EQ(timeShownFor(25.5f), 25.5f);
    object.SetLoop(true);
    EXPECT_EQ(timeShownFor(25.5f), 4.5f);
    EXPECT_EQ(timeShownFor(-1), 20);

    EXPECT_FALSE(object.Bind(data, 2));
    ASSERT_TRUE(object.Bind(data, 1));
    object.SetLoop(true);
    EXPECT_EQ(timeShownFor(0.5f), 0);
}

TEST_F(AgsPlayer, ANestedLayerHasItsOwnFramesClockColourAndBlending) {
    AgsLayer& late = outer.AddNested("late", 1, {.colour = gfx::Color{0.5f, 1, 1, 0.5f}, .blend = QuadBlend::Darken});
    late.start = 5;
    late.end = 15;
    late.timeScaleLessOne = 1;
    outer.AddNested("plain", 1);
    inner.AddPicture(kPicture, {.position = PointKeys{{0, {0, 0}}, {20, {20, 0}}},
                                .colour = gfx::Color{0.5f, 1, 1, 1},
                                .blend = QuadBlend::Additive});
    Bind();

    EXPECT_TRUE(QuadAt(4.9f).hidden);
    const ImageQuad quad = QuadAt(8);
    EXPECT_FALSE(quad.hidden);
    EXPECT_THAT(quad.corners[0], IsAt(6, 0));
    EXPECT_EQ(quad.colour, (gfx::Color{0.25f, 1, 1, 0.5f}));
    EXPECT_EQ(quad.blend, QuadBlend::Darken);
    EXPECT_EQ(QuadAt(8, 1).blend, QuadBlend::Additive);
    EXPECT_TRUE(QuadAt(15).hidden);
}

TEST_F(AgsPlayer, ALayerFollowsWhatItsParentDidWhileItWasTransparent) {
    outer.AddNested("sliding", 1, {.pivot = PointKeys{{0, {0, 0}}, {5, {-50, 0}}}});
    inner.AddPicture(kPicture, {.colour = ColourKeys{{0, {1, 1, 1, 1}}, {1, {}}, {8, {}}, {9, {1, 1, 1, 1}}}});
    Bind();

    EXPECT_THAT(QuadAt(0).corners[0], IsAt(0, 0));
    EXPECT_TRUE(QuadAt(6).hidden);
    EXPECT_THAT(QuadAt(10).corners[0], IsAt(50, 0));
}

TEST_F(AgsPlayer, ShowsTheFrameAndRectangleOfTheMoment) {
    AgsLayer& layer =
        outer.AddPicture({.entry = 1, .width = 256, .height = 256, .atlasX = 10, .atlasY = 20},
                         {.cropMin = AgsPoint{-5, 16}, .cropMax = PointKeys{{0, {0, 300}}, {10, {100, 300}}}});
    layer.frames[0].end = 10;
    layer.frames.push_back({kVmtTypeId, 2, 8, 4, 12, 14});
    Bind();

    EXPECT_THAT(QuadAt(5).texels, ElementsAre(IsAt(10, 36), IsAt(60, 36), IsAt(60, 276), IsAt(10, 276)));
    EXPECT_EQ(object.GetDrawnRect(), (AgsRect{0, 16, 50, 240}));
    EXPECT_EQ(QuadAt(11).frame, 1u);
    EXPECT_EQ(QuadAt(13).frame, 2u);
    EXPECT_THAT(QuadAt(17).corners[2], IsAt(8, 4));
}

TEST_F(AgsPlayer, AppliesTheScreenScaleAndReportsMarkersInVirtualUnits) {
    outer.AddPicture(kPicture);
    outer.AddMarker("TIME_M10", {200, 100, 50, 25});
    Bind();
    object.SetPosition({100, 50, 0});
    SetScreenScaleX(1.28f);
    SetScreenScaleY(2);

    EXPECT_THAT(QuadAt(0).corners[0], IsAt(128, 100));
    EXPECT_EQ(object.GetPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(object.GetQuads().size(), 1u);
    EXPECT_EQ(object.FindNode("TIME_M10")->GetDrawnRect(), (AgsRect{300, 150, 50, 25}));
    EXPECT_EQ(object.GetDrawnRect(), (AgsRect{100, 50, 250, 125}));

    SetScreenScaleX(1);
    EXPECT_THAT(QuadAt(0).corners[0], IsAt(100, 100));
}

TEST_F(AgsPlayer, SearchesLaterSiblingsBeforeChildren) {
    outer.AddNested("first", 1);
    outer.AddNested("second", 1);
    outer.AddMarker("leaf2", {1, 1, 1, 1});
    inner.AddMarker("leaf", {1, 1, 1, 1});
    Bind();

    EXPECT_EQ(object.FindNode("outer"), &object);
    EXPECT_EQ(object.FindNode("outer", true), nullptr);
    EXPECT_STREQ(object.FindNode("leaf")->GetParent()->GetName(), "second");
    EXPECT_STREQ(object.FindNode("leafy", false, 4)->GetName(), "leaf2");
}

TEST_F(AgsPlayer, FlagsAndMarksReachEveryNode) {
    outer.AddNested("mirrored", 1).flags = AgsLayer::kMirrorMark;
    outer.AddNested("plain", 1);
    inner.AddPicture(kPicture);
    Bind();
    const auto marksIn = [&](AgsMarkMode mode) {
        object.SetMarkMode(mode);
        return std::pair(QuadAt(0, 0).linearFilter, QuadAt(0, 1).linearFilter);
    };

    EXPECT_EQ(marksIn(AgsMarkMode::MirroredLayers), std::pair(true, false));
    EXPECT_EQ(marksIn(AgsMarkMode::All), std::pair(true, true));
    EXPECT_EQ(marksIn(AgsMarkMode::None), std::pair(false, false));
    object.SetFlags(0x100, 0x101);
    EXPECT_EQ(object.GetFlags(), AgsNode::kInstance);
    EXPECT_TRUE(QuadAt(0, 1).hidden);
}

TEST_F(AgsPlayer, ReportsEachChangeOfAnEventValue) {
    outer.AddNested("child", 1).events = {{.value = 7, .start = 0, .end = 2}, {.value = 9, .start = 4, .end = 6}};
    inner.AddPicture(kPicture);
    Bind();
    std::vector<std::uint32_t> values;
    object.FindNode("child")->GetEventTrack()->SetRoutines([&](std::uint32_t value) { values.push_back(value); });

    for (int frame = 1; frame < 8; ++frame) object.SetTime(static_cast<float>(frame));
    EXPECT_THAT(values, ElementsAre(0, 9, 0));
}

TEST_F(AgsPlayer, LeavesOutWhatLiesBeyondTheClipMargin) {
    EXPECT_FALSE(IsRectOutsideClip(9999, 9999, 1, 1));
    SetClipRect(10, 10, 0, 0);
    EXPECT_TRUE(IsBoxOutsideClip({-100, 20}, {-54.9f, 40}));
    EXPECT_FALSE(IsBoxOutsideClip({-100, 20}, {-53, 40}));
    EXPECT_FALSE(IsRectOutsideClip(74, 0, 5, 5));
    EXPECT_TRUE(IsRectOutsideClip(0, 75, 5, 5));

    outer.AddPicture(kPicture);
    outer.AddPicture(kPicture, {.position = AgsPoint{100, 0}});
    Bind();
    EXPECT_FALSE(QuadAt(0, 0).hidden);
    EXPECT_TRUE(QuadAt(0, 1).hidden);
}

}  // namespace
