#include "content/formats/model/model_builder.h"
#include "core/util/geometry.h"
#include "renderer/model/node_animation.h"
#include "renderer/model/orientation.h"
#include "renderer/model/quaternion.h"
#include "support/renderer/near.h"

namespace {

using enum AgBehaviour;
using test::Near;

constexpr float kQuarterTurn = kPi / 2;

TEST(Envelope, BehavesBeyondItsKeysAsAsked) {
    struct Case {
        AgBehaviour behaviour;
        float time, expected;
    };
    // A line from 100 at frame 5 to 120 at frame 15.
    for (const Case& c : {Case{Zero, 7.5f, 105},
                          {Zero, 4, 0},
                          {Zero, 15, 0},
                          {Hold, 4, 100},
                          {Hold, 99, 120},
                          {Repeat, 2, 114},
                          {Repeat, 15, 100},
                          {Repeat, 38, 106},
                          {Mirror, 2, 106},
                          {Mirror, 15, 120},
                          {Mirror, 18, 114},
                          {Mirror, 28, 106},
                          {RepeatOffset, 30, 150},
                          {RepeatOffset, -10, 70},
                          {Linear, 0, 90},
                          {Linear, 20, 130},
                          {Repeat, 1e7f, 110}}) {
        const AgEnvelope envelope{.keys = {{5, 100}, {15, 120}}, .pre = c.behaviour, .post = c.behaviour};
        EXPECT_FLOAT_EQ(agEvalEnvelope(envelope, c.time), c.expected) << int(c.behaviour) << " at " << c.time;
    }
    EXPECT_EQ(agEvalEnvelope({.keys = {{5, 3}}, .pre = Zero}, 0), 3);
    EXPECT_EQ(agEvalEnvelope({}, 0), 0);
    EXPECT_EQ(agEvalEnvelope({.keys = {{5, 1}, {5, 2}}, .post = Repeat}, 9), 2);
}

TEST(Envelope, ShapesASpanByItsEndKey) {
    const auto middle = [](AgKeyShape shape, bool compact, float tension = 0) {
        const AgEnvelope envelope{.keys = {{0, 0, shape},
                                           {10, 10, shape, tension, 0, 0, 0, 12},
                                           {30, 50, shape, tension, 0, 0, -24, 0},
                                           {50, 50, shape}},
                                  .compact = compact};
        return agEvalEnvelope(envelope, 20.0f + (compact ? 0.9f : 0));
    };
    // Halfway, a cubic is the mean of its ends plus an eighth of the difference of its tangents.
    EXPECT_FLOAT_EQ(middle(AgKeyShape::Tcb, false), 30 + (50 * 20 / 30.0f - 40 * 20 / 40.0f) / 8);
    EXPECT_FLOAT_EQ(middle(AgKeyShape::Tcb, false, 1), 30);
    EXPECT_FLOAT_EQ(middle(AgKeyShape::Hermite, false), 30 + (12 * 20 / 30.0f + 24 * 20 / 40.0f) / 8);
    EXPECT_FLOAT_EQ(middle(AgKeyShape::Hermite, true), 30);
    EXPECT_FLOAT_EQ(middle(AgKeyShape::Stepped, false), 10);
    EXPECT_FLOAT_EQ(middle(AgKeyShape{9}, false), 0);
}

TEST(Envelope, AVectorIsAnimatedOnlyWhenItsFirstComponentIs) {
    const AgEnvelope curves[] = {{.keys = {{0, 7}}}};
    AgCurveVec3 constant{{kNoIndex, 0, 0}, {1, 2, 3}};
    AgCurveVec3 animated{{0, kNoIndex, 0}, {1, 2, 3}};
    EXPECT_EQ(agEvalCurveVec3(constant, curves, 0), (Vec3{1, 2, 3}));
    EXPECT_EQ(agEvalCurveVec3(animated, curves, 0), (Vec3{7, 2, 7}));
}

TEST(Quaternion, TurnsAgainstTheUsualSenseAndBlendsTheShorterWay) {
    const float half = std::sqrt(0.5f);
    EXPECT_TRUE(Near(TransformDirection({1, 0, 0}, agQuatToMatrix({0, 0, half, half})), {0, -1, 0}));

    Vec4 opposite{0, 0, 0, -1};
    EXPECT_EQ(agQuatLerp({0, 0, 0, 1}, opposite, 0.5f), (Vec4{0, 0, 0, 1}));
    EXPECT_EQ(opposite, (Vec4{0, 0, 0, 1}));
}

/// The pose of the only node of a model, at `time`.
Mat4 PoseAt(const AgModelImage& image, float time) {
    NodeAnimation animation;
    agInitNodeAnimation(animation, image.nodes[0].tracks[0], image.envelopes);
    animation.time = time;
    Mat4 local = Mat4::Translation({7, 8, 9});
    agEvalNodeAnimation(animation, local);
    return local;
}

TEST(NodeAnimation, BothFormsScaleThenBankPitchAndHeadThenMove) {
    for (const bool quaternions : {false, true}) {
        content::ModelBuilder model;
        const content::Pose end{{10, 0, 0}, {kQuarterTurn, 2 * kQuarterTurn, kQuarterTurn}, {2, 3, 4}};
        model.Animate(model.AddNode("bone"), {{0, {}}, {10, end}}, {.quaternions = quaternions});
        const AgModelImage image = model.Build();

        // x is doubled, banked to y, pitched to z and turned round to -z.
        EXPECT_TRUE(Near(TransformPoint({1, 0, 0}, PoseAt(image, 10)), {10, 0, -2}));
        EXPECT_TRUE(Near(TransformPoint({0, 1, 0}, PoseAt(image, 10)), {13, 0, 0}));
        EXPECT_EQ(PoseAt(image, 2.5f)[3].x, quaternions ? 2 : 2.5f);
        EXPECT_TRUE(Near(TransformPoint({1, 2, 3}, PoseAt(image, -5)), {1, 2, 3}));
    }
}

TEST(NodeAnimation, ScalesAlongTheAxesOfItsScaleGroup) {
    const float half = std::sqrt(0.5f);
    AgModelImage image{.nodes = {{.tracks = {{.scale = {0, kNoIndex, kNoIndex}}}}}};
    for (const float value : {2.0f, 1.0f, 1.0f, 0.0f, 0.0f, half, half}) image.envelopes.push_back({{{0, value}}});
    EXPECT_TRUE(Near(TransformPoint({1, 1, 1}, PoseAt(image, 0)), {1, 2, 1}));

    // In the angle form, a track without positions keeps the translation that the matrix had.
    image.nodes[0].tracks[0] = {.rotation = {3, 3, 3}};
    EXPECT_EQ(PoseAt(image, 0)[3], (Vec4{7, 8, 9, 1}));
}

TEST(NodeAnimation, AStaticOneIsEvaluatedOnceAndAMovingOneAtEachNewTime) {
    content::ModelBuilder model;
    model.AddNode("still");
    model.Animate(model.AddNode("moving"), {{0, {}}, {10, {.position = {1, 0, 0}}}});
    const AgModelImage image = model.Build();

    for (const bool moving : {false, true}) {
        NodeAnimation animation;
        agInitNodeAnimation(animation, image.nodes[moving].tracks[0], image.envelopes);
        Mat4 local;
        EXPECT_TRUE(agUpdateNodeAnimationObject(animation, local));
        EXPECT_FALSE(agUpdateNodeAnimationObject(animation, local));
        animation.time = 3;
        EXPECT_EQ(agUpdateNodeAnimationObject(animation, local), moving);
    }
}

TEST(Orientation, FacesADirectionAndMeetsPlanes) {
    const Vec3 direction = Normalized({1, 2, -2});
    EXPECT_TRUE(Near(TransformDirection(direction, agBuildOrientationFromDirection(direction)), {0, 0, 1}));
    EXPECT_TRUE(Near(agBuildOrientationFromDirection({0, 1, 0}).Column(1).Xyz(), {-1, 0, 0}));
    EXPECT_TRUE(Near(TransformPoint({5, 3, 0}, agBuildLookAtMatrix({1, 2, 1}, {9, 2, 1}, {0, 1, 0})), {1, 1, 4}));

    Vec3 hit{9, 9, 9};
    agLinePlaneIntersect(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 0, -2});
    EXPECT_EQ(hit, (Vec3{9, 9, 9}));
    agLinePlaneIntersect(hit, {0, 0, 0}, {1, 1, 0}, {0, 1, 0, -2});
    EXPECT_EQ(hit, (Vec3{2, 2, 0}));
}

}  // namespace
