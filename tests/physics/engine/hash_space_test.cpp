#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/util/geometry.h"
#include "physics/engine/geoms/zyn_geom_box.h"
#include "physics/engine/geoms/zyn_geom_convex.h"
#include "physics/engine/geoms/zyn_geom_sphere.h"
#include "physics/engine/test_world.h"
#include "physics/engine/vector_matchers.h"

namespace {

using SerialPairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

struct PairRecorder : GeomPairCallback {
    void OnPair(ZynGeom& a, ZynGeom& b) override { pairs.push_back(std::minmax({a.Serial(), b.Serial()})); }
    SerialPairs Sorted() {
        std::ranges::sort(pairs);
        return pairs;
    }
    SerialPairs pairs;
};

SerialPairs CollideAll(ZynSpace& space) {
    PairRecorder recorder;
    space.CollideAll(recorder);
    return recorder.Sorted();
}

/// A sphere, and what the test knows of it without asking the engine.
struct Tracked {
    ZynGeomSphere* geom;
    Vec3 center{};
    float radius = 1;
    bool changed = true;

    GeomBounds Bounds() const { return GeomBounds::Around(center, {radius, radius, radius}); }
    bool IsLarge() const { return 2 * radius >= 1024; }
};

SerialPairs BruteForce(const std::vector<Tracked>& spheres, auto isWanted) {
    SerialPairs pairs;
    for (const Tracked& a : spheres) {
        for (const Tracked& b : spheres) {
            const bool bothIn = a.geom->Space() && b.geom->Space();
            if (&a < &b && bothIn && (isWanted(a) || isWanted(b)) && a.Bounds().Overlaps(b.Bounds())) {
                pairs.emplace_back(a.geom->Serial(), b.geom->Serial());
            }
        }
    }
    return pairs;
}

TEST(HashSpace, FindsExactlyThePairsThatBruteForceFinds) {
    TestRandom random(5);
    HashSpace space;
    std::vector<Tracked> spheres;
    std::size_t pairCount = 0;
    for (int pass = 0; pass < 400; ++pass) {
        for (int change = 0; change < 8; ++change) {
            if (spheres.size() < 80) spheres.push_back({space.CreateSphere(1)});
            Tracked& sphere = spheres[random.Below(static_cast<int>(spheres.size()))];
            const int action = random.Below(8);
            if (action < 7) sphere.changed = true;
            if (action < 4) {
                sphere.center = random.InCube(std::exp2(random.Between(-3, 8)));
                sphere.geom->SetOffsetPosition(sphere.center);
            } else if (action < 6) {
                // The sizes widen by and by, so that geoms keep rising to levels never used before.
                sphere.radius = std::exp2(random.Between(-8, std::min(static_cast<float>(pass) / 10, 11.0f)));
                sphere.geom->SetScale({sphere.radius, 1, 1});
            } else if (action < 7) {
                sphere.geom->Space() ? space.Remove(*sphere.geom) : space.Add(*sphere.geom);
            } else if (sphere.geom->Space()) {
                PairRecorder query;
                space.CollideGeom(query, *sphere.geom);
                ASSERT_EQ(query.Sorted(), BruteForce(spheres, [&](const Tracked& other) { return &other == &sphere; }));
            }
        }
        if (pass == 200) space.SetTableSize(1);

        const SerialPairs found = CollideAll(space);
        ASSERT_EQ(found, BruteForce(spheres, [](const Tracked& s) { return s.changed || s.IsLarge(); })) << pass;
        pairCount += found.size();
        for (Tracked& sphere : spheres) sphere.changed = false;
    }
    EXPECT_GT(pairCount, 10000u);
    for (const Tracked& sphere : spheres) space.DestroyGeom(sphere.geom);
}

TEST(HashSpace, FindsAGeomThatHasGrownFromASmallOneThatMoves) {
    HashSpace space;
    ZynGeomSphere* growing = space.CreateSphere(1);
    ZynGeomSphere* small = space.CreateSphere(0.1f);
    CollideAll(space);
    growing->SetScale({100, 1, 1});
    CollideAll(space);
    small->SetOffsetPosition({50, 0, 0});
    EXPECT_EQ(CollideAll(space).size(), 1u);
}

TEST(HashSpace, CopesWithBoxesThatNoGridCanHold) {
    HashSpace space;
    space.CreateSphere(1);
    ZynGeomSphere* endless = space.CreateSphere(kPhysInfinity);
    space.CreateSphere(1)->SetOffsetPosition({std::nanf(""), 0, 0});
    space.CreateSphere(1)->SetOffsetPosition({0, 1e30f, 0});
    const SerialPairs expected = {{0, 1}, {1, 3}};
    EXPECT_EQ(CollideAll(space), expected);

    space.Remove(*endless);
    space.Add(*endless);
    space.SortBySerial();
    EXPECT_EQ(CollideAll(space), expected);
    std::uint32_t serial = 0;
    for (const ZynGeom& geom : space.Geoms()) EXPECT_EQ(geom.Serial(), serial++);
}

TEST(HashSpace, SizesItsTableToAPrime) {
    HashSpace space;
    EXPECT_EQ(space.TableSize(), 131071u);
    for (const auto& [requested, buckets] : {std::pair{0u, 1u}, {1u, 13u}, {8000u, 65521u}}) {
        space.SetTableSize(requested);
        EXPECT_EQ(space.TableSize(), buckets);
    }
}

TEST(HashSpace, SkipsGeomsOfOneBodyAndGeomsThatIgnoreEachOther) {
    TestWorld world;
    world.AddConvex({}, BoxSurface({1, 1, 1}, {{0, 0, 0}, {1, 0, 0}})).SetGeomCategory(0b01);
    world.AddSphere({}).SetGeomIgnoreBits(0b11);
    world.AddSphere({-1.5f, 0, 0}).SetGeomCategory(0b10);
    EXPECT_EQ(CollideAll(world.env.Space()), (SerialPairs{{0, 3}}));
}

TEST(Geom, BoundsFollowPoseOffsetAndScale) {
    TestWorld world;
    const Mat3 quarterTurn = QuatToMatrix(Turn({0, 0, 1}, kPi / 2));
    PhysObject& convex = world.AddConvex({10, 0, 0}, BoxSurface({1, 2, 3}, {{4, 0, 0}}), false);
    PhysObject& box = world.AddBox({10, 0, 0}, {2, 4, 6});
    box.Geoms()[0]->SetOffsetPosition({4, 0, 0});
    for (PhysObject* object : {&convex, &box}) {
        ZynGeom& geom = *object->Geoms()[0];
        object->SetRotation(quarterTurn);
        geom.UpdateBounds();
        EXPECT_THAT(geom.Bounds().min, IsNear({8, 3, -3}));

        object->SetScale({2, 1, 1});
        geom.UpdateBounds();
        EXPECT_THAT(geom.Bounds().max, IsNear({12, object == &box ? 5.0f : 10.0f, 3}));

        object->SetScale({1, 1, 1});
        geom.SetOffsetRotation(Turn({1, 0, 0}, kPi / 2));
        geom.UpdateBounds();
        EXPECT_THAT(geom.Bounds().max, IsNear({13, 5, 2}));
    }
}

TEST(Geom, LeftByItsBodyWithoutOwnerKeepsTheBodyPoseOrStandsAtItsOffsetsAlone) {
    TestWorld world;
    const PhysQuat quarterTurn = Turn({0, 0, 1}, kPi / 2);
    ZynBody& body = world.AddGhost({5, 0, 0}, quarterTurn);
    ZynGeomBox* plain = world.env.Space().CreateBox({1, 1, 1});
    ZynGeomBox* offset = world.env.Space().CreateBox({1, 1, 1});
    for (ZynGeomBox* geom : {plain, offset}) geom->SetBody(&body);
    offset->SetOffsetPosition({1, 0, 0});
    offset->SetOffsetRotation(Turn({1, 0, 0}, kPi / 2));
    EXPECT_THAT(offset->Position(), IsNear({5, 1, 0}));

    for (ZynGeomBox* geom : {plain, offset}) geom->SetBody(nullptr);
    EXPECT_THAT(plain->Position(), IsNear({5, 0, 0}));
    EXPECT_THAT(plain->Rotation().Column(0), IsNear({0, 1, 0}));
    EXPECT_THAT(offset->Position(), IsNear({1, 0, 0}));
    EXPECT_THAT(offset->Rotation().Column(0), IsNear({1, 0, 0}));
    EXPECT_THAT(offset->Rotation().Column(1), IsNear({0, 0, 1}));
    offset->UpdateBounds();
    EXPECT_THAT(offset->Bounds().max, IsNear({1.5f, 0.5f, 0.5f}));
    for (ZynGeomBox* geom : {plain, offset}) world.env.Space().DestroyGeom(geom);
}

TEST(Geom, BoundsOfAPieceWithManyVerticesComeFromItsBox) {
    for (const auto& [vertexCount, reach] : {std::pair{47, std::sqrt(0.5f)}, {48, std::sqrt(2.0f)}}) {
        ConvexSurface octahedron{
            .pieces = {{.vertices = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}}}};
        octahedron.pieces[0].vertices.resize(vertexCount);
        ComputeSurfaceBounds(octahedron);
        TestWorld world;
        PhysObject& object = world.AddConvex({}, octahedron);
        object.SetRotation(QuatToMatrix(Turn({0, 0, 1}, kPi / 4)));
        object.Geoms()[0]->UpdateBounds();
        EXPECT_NEAR(object.Geoms()[0]->Bounds().max.x, reach, 1e-5f);
    }
}

}  // namespace
