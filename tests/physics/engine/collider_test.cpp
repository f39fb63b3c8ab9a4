#include <algorithm>
#include <cmath>
#include <vector>

#include "core/util/geometry.h"
#include "physics/engine/colliders/closest_points.h"
#include "physics/engine/colliders/collide_geoms.h"
#include "physics/engine/colliders/colliders.h"
#include "physics/engine/colliders/contact_candidates.h"
#include "physics/engine/test_world.h"
#include "physics/engine/vector_matchers.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;
using Contacts = std::vector<ContactGeom>;

constexpr Vec3 kUp{0, -1, 0};

class ColliderTest : public testing::Test {
protected:
    static ZynGeom& Place(ZynGeom& geom, const Vec3& position, const PhysQuat& orientation = {}) {
        geom.SetOffsetPosition(position);
        geom.SetOffsetRotation(orientation);
        return geom;
    }
    ZynGeom& Sphere(const Vec3& position, float radius) {
        return Place(*world.env.Space().CreateSphere(radius), position);
    }
    ZynGeom& Box(const Vec3& position, const Vec3& halfSides, const PhysQuat& orientation = {}) {
        return Place(*world.env.Space().CreateBox(halfSides * 2), position, orientation);
    }
    ZynGeom& Convex(const Vec3& position, const Vec3& halfSides, const PhysQuat& orientation = {}) {
        return Place(*world.AddConvex({}, BoxSurface(halfSides), false).Geoms()[0], position, orientation);
    }

    static Contacts Collide(ZynGeom& a, ZynGeom& b, std::size_t wanted = 3) {
        Contacts contacts(wanted);
        contacts.resize(CollideGeoms(a, b, contacts).size());
        return contacts;
    }

    /// In both orders of the two geoms.
    static void ExpectContacts(ZynGeom& a, ZynGeom& b, std::size_t count, const Vec3& normal, float depth) {
        for (const bool swapped : {false, true}) {
            const Contacts contacts = swapped ? Collide(b, a) : Collide(a, b);
            EXPECT_THAT(contacts, SizeIs(count));
            for (const ContactGeom& contact : contacts) {
                EXPECT_THAT(contact.normal, IsNear(swapped ? -normal : normal, 1e-3f));
                EXPECT_NEAR(contact.depth, depth, 1e-3f);
                EXPECT_EQ(contact.geom1, swapped ? &b : &a);
            }
        }
    }

    TestWorld world;
    ZynGeomPlane ground{kUp, 0};
};

TEST_F(ColliderTest, SpheresTouchUpToTheSumOfTheirRadii) {
    ZynGeom& unit = Sphere({}, 1);
    ExpectContacts(Sphere({0, 2, 0}, 1), unit, 1, {0, 1, 0}, 0);
    EXPECT_THAT(Collide(Sphere({0, 2.001f, 0}, 1), unit), IsEmpty());
    EXPECT_THAT(Collide(Sphere({2, 0, 0}, 2), unit).at(0).position, IsNear({0.5f, 0, 0}));
    EXPECT_EQ(Collide(Sphere({}, 2), unit).at(0).normal, (Vec3{1, 0, 0}));
    EXPECT_THAT(Collide(unit, unit), IsEmpty());
}

TEST_F(ColliderTest, ASphereMeetsFacesEdgesAndCornersAtTheNearestPoint) {
    TestRandom random(6);
    const Vec3 half{2, 1, 0.5f};
    ZynGeom& box = Box({3, 4, 5}, half, Turn({1, 2, 3}, 1));
    ZynGeom& convex = Convex({}, {1, 1, 1});
    convex.SetScale(half);
    Place(convex, box.Position(), Turn({1, 2, 3}, 1));

    int contactsByAxesOutside[4] = {};
    for (int i = 0; i < 3000; ++i) {
        const Vec3 local = Times(random.InCube(1), half + Vec3{0.8f, 0.8f, 0.8f});
        const Vec3 outwards = local - ClampToBox(local, half);
        const float depth = 0.7f - Length(outwards);
        if (depth > 0.69f || std::abs(depth) < 1e-3f) continue;
        ZynGeom& sphere = Sphere(box.Transform().ToWorld(local), 0.7f);
        for (ZynGeom* solid : {&box, &convex}) {
            ExpectContacts(sphere, *solid, depth > 0, box.Rotation() * Normalized(outwards), depth);
            for (const ContactGeom& contact : Collide(sphere, *solid)) {
                EXPECT_THAT(contact.position, IsNear(box.Transform().ToWorld(local - outwards)));
            }
        }
        ASSERT_FALSE(HasFailure()) << testing::PrintToString(local);
        if (depth > 0) ++contactsByAxesOutside[(outwards.x != 0) + (outwards.y != 0) + (outwards.z != 0)];
    }
    for (const int axes : {1, 2, 3}) EXPECT_GT(contactsByAxesOutside[axes], 20);
}

TEST_F(ColliderTest, ASphereInsideLeavesAConvexByTheNearestFaceAndABoxByItsLargestCoordinate) {
    ZynGeom& sphere = Sphere({1.2f, 0.5f, 0.1f}, 0.25f);
    ExpectContacts(sphere, Convex({}, {2, 1, 1}), 1, {0, 1, 0}, 0.75f);
    ExpectContacts(sphere, Box({}, {2, 1, 1}), 1, {1, 0, 0}, 1.05f);
}

TEST_F(ColliderTest, ACubeOnAFloorGetsThreeContactsFarApart) {
    const Vec3 half{0.5f, 0.5f, 0.5f};
    const Vec3 center{3, -0.48f, 1};
    const PhysQuat turned = Turn(kUp, 0.4f);
    for (ZynGeom* cube : {&Convex(center, half, turned), &Box(center, half, turned)}) {
        for (ZynGeom* floor :
             {&Convex({0, 1, 0}, {10, 1, 10}), &Box({0, 1, 0}, {10, 1, 10}), static_cast<ZynGeom*>(&ground)}) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(cube->GetClass()) << " on " << static_cast<int>(floor->GetClass()));
            ExpectContacts(*cube, *floor, 3, kUp, 0.02f);
            const Contacts contacts = Collide(*cube, *floor);
            for (std::size_t i = 0; i < contacts.size(); ++i) {
                EXPECT_NEAR(Length(contacts[i].position - center), Length(half), 0.02f);
                EXPECT_GT(Length(contacts[i].position - contacts[(i + 1) % 3].position), 0.99f);
            }
            EXPECT_THAT(Collide(*cube, *floor, 1), SizeIs(1));
        }
    }
}

TEST_F(ColliderTest, ATiltedCubeTouchesWithItsDeepestCornerFirst) {
    const PhysQuat tilt = Turn({1, 0, 2}, 0.02f);
    const float depth = static_cast<ZynGeomBox&>(Box({}, {1, 1, 1}, tilt)).ReachAlong(kUp) - 0.9f;
    EXPECT_NEAR(Collide(Box({0, -0.9f, 0}, {1, 1, 1}, tilt), Box({0, 1, 0}, {9, 1, 9})).at(0).depth, depth, 1e-4f);
    EXPECT_NEAR(Collide(Convex({0, -0.9f, 0}, {1, 1, 1}, tilt), Convex({0, 1, 0}, {9, 1, 9})).at(0).depth, depth,
                1e-3f);
}

TEST_F(ColliderTest, ALargeSolidsCornerInASmallOnesFaceIsPushedOutAlongThatFace) {
    // The large cube stands on the corner (1, 1, 1), which pokes 0.05 into the top of the small one.
    const PhysQuat onCorner = Turn(Cross({1, 1, 1}, -kUp), std::acos(1 / std::sqrt(3.0f)));
    ZynGeom& large = Convex({0.1f, 0.05f - 2 * std::sqrt(3.0f), 0.2f}, {2, 2, 2}, onCorner);
    ZynGeom& small = Convex({0, 1, 0}, {1, 1, 1});
    for (const bool swapped : {false, true}) {
        const ContactGeom deepest = (swapped ? Collide(small, large) : Collide(large, small)).at(0);
        EXPECT_THAT(deepest.normal, IsNear(swapped ? -kUp : kUp));
        EXPECT_NEAR(deepest.depth, 0.05f, 1e-3f);
    }
}

TEST_F(ColliderTest, CrossedBoxEdgesGiveOneContactBetweenThem) {
    ZynGeom& lower = Box({}, {1, 1, 1}, Turn({1, 0, 0}, kPi / 4));
    ZynGeom& upper = Box({0.3f, 0.1f - 2 * std::sqrt(2.0f), 0.2f}, {1, 1, 1}, Turn({0, 0, 1}, kPi / 4));
    ExpectContacts(upper, lower, 1, kUp, 0.1f);
    EXPECT_THAT(Collide(upper, lower).at(0).position, IsNear({0.3f, 0.05f - std::sqrt(2.0f), 0}));
    upper.SetOffsetPosition({0.3f, -0.01f - 2 * std::sqrt(2.0f), 0.2f});
    EXPECT_THAT(Collide(upper, lower), IsEmpty());
}

TEST_F(ColliderTest, CrossedBoxEdgesMeetWhereTheirLinesComeClosestEvenPastAnEdgesEnd) {
    // The bar's edge along x runs from x = -0.95 to -0.45, but the line through it passes closest to the cube's edge
    // line at x = -0.3297. The contact lies midway between the two lines there, not between points held to the edges
    // (which would give (-0.4124, 0.6765, -0.9081)).
    ZynGeom& bar = Box({-0.7f, 1.0f, -0.6f}, {0.25f, 0.5f, 0.25f}, Turn({1, 0, 0}, kPi / 4));
    ZynGeom& cube = Box({}, {1, 1, 1}, QuatMultiply(Turn({0, 1, 0}, kPi / 4), Turn({0, 0, 1}, kPi / 3)));
    ExpectContacts(bar, cube, 1, {0, std::sqrt(0.6f), -std::sqrt(0.4f)}, 0.48656f);
    for (const Contacts& contacts : {Collide(bar, cube), Collide(cube, bar)}) {
        EXPECT_THAT(contacts.at(0).position, IsNear({-0.32971f, 0.65811f, -0.93064f}));
    }
}

TEST_F(ColliderTest, CapsulesTouchLikeSpheresOnTheirSegments) {
    ZynGeomCapsule capsule(0.5f, 4);
    ZynGeomCapsule other(0.5f, 2);
    Place(capsule, {0, -0.4f, 0});
    ExpectContacts(capsule, ground, 2, kUp, 0.1f);
    ExpectContacts(Sphere({0, -0.4f, 3}, 1), capsule, 1, {0, 0, 1}, 0.5f);
    ExpectContacts(Sphere({1, -0.4f, 1}, 1), capsule, 1, {1, 0, 0}, 0.5f);
    ExpectContacts(Sphere({0, -0.4f, 0}, 1), ground, 1, kUp, 0.6f);
    ExpectContacts(capsule, Box({0, std::sqrt(2.0f), 1}, {1, 1, 1}, Turn({1, 0, 0}, kPi / 4)), 1, kUp, 0.1f);
    ExpectContacts(Place(other, {0.8f, -0.4f, 2}), capsule, 2, {1, 0, 0}, 0.2f);
    ExpectContacts(Place(other, {0, -0.4f, 3.7f}), capsule, 1, {0, 0, 1}, 0.3f);
    ExpectContacts(Place(other, {0.5f, -1.3f, 1}, Turn(kUp, 1)), capsule, 1, kUp, 0.1f);
    EXPECT_THAT(Collide(capsule, Convex({}, {1, 1, 1})), IsEmpty());
}

TEST_F(ColliderTest, CandidatesMergeNearTwinsAndGrowAsNeeded) {
    const ScratchAlloc::Scope level(world.env.Scratch());
    ContactCandidates candidates(world.env.Scratch());
    for (int i = 0; i < 200; ++i) candidates.Add({{static_cast<float>(i), 0, 0}, kUp, 0.1f, i});
    candidates.Add({{50.005f, 0, 0}, kUp, 0.3f, 200});
    candidates.Add({{60.005f, 0, 0}, -kUp, -0.1f, 201});
    candidates.MergeNear();
    EXPECT_EQ(candidates.Size(), 201);

    PairContacts room;
    ASSERT_EQ(candidates.WriteSpread(room), 3);
    EXPECT_EQ(candidates.Size(), 200);
    EXPECT_EQ(room[0].depth, 0.3f);
    EXPECT_EQ((std::array{candidates[0].tag, candidates[1].tag, candidates[2].tag}), (std::array{50, 199, 0}));
}

}  // namespace
