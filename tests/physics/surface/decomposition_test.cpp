#include <gmock/gmock.h>

#include "core/util/random.h"
#include "physics/surface/decomposition/convex_decomposition.h"
#include "physics/surface/solids.h"
#include "physics/surface/surface_log.h"

namespace decomposition {
namespace {

constexpr DecompositionSettings kExact{.inputTolerance = 1e-5f};

DecompositionRequest RequestFor(const ConvexPiece& solid, const DecompositionSettings& settings = {}) {
    DecompositionRequest request{.settings = settings};
    for (const Vec3& v : solid.vertices) request.vertexCoords.push_back({v.x, v.y, v.z});
    for (const auto& [a, b, c] : solid.triangles) request.faces.push_back({a + 1, b + 1, c + 1});
    return request;
}

/// Every edge is paired within its own polyhedron, and its stored angle is the one that the coordinates give.
void ExpectConsistent(const Polyhedra& mesh, double angleTolerance) {
    const auto normalOf = [&](int face) {
        Point3 area;
        for (const HalfEdge e : mesh.EdgesOf(face))
            area = area + Cross(mesh.vertexCoords[mesh.From(e)], mesh.Vector(e));
        return area / Length(area);
    };
    for (int polyhedron = 1; polyhedron <= mesh.polyhedronFaces.Count(); ++polyhedron) {
        for (const int face : mesh.polyhedronFaces[polyhedron]) {
            for (const HalfEdge edge : mesh.EdgesOf(face)) {
                const HalfEdge twin = mesh.Twin(edge);
                ASSERT_EQ(mesh.SignedFace(edge), face);
                ASSERT_EQ(mesh.Twin(twin), edge);
                ASSERT_EQ(mesh.To(twin), mesh.From(edge));
                ASSERT_EQ(mesh.PolyhedronOf(mesh.SignedFace(twin)), polyhedron);

                const Point3 n = normalOf(face), m = normalOf(mesh.SignedFace(twin));
                const double bend =
                    std::atan2(Dot(Cross(n, m), mesh.Vector(edge)) / Length(mesh.Vector(edge)), Dot(n, m));
                ASSERT_NEAR(mesh.Angle(edge), kHalfTurn - bend, angleTolerance);
            }
        }
    }
}

double HullVolume(const ConvexPiece& solid, const DecompositionSettings& settings) {
    double volume = 0.0;
    for (const ConvexPiece& part : RunDecomposition(solid, settings)) volume += VolumeOf(part);
    return volume;
}

TEST(Decomposition, CutsBlockySolidsIntoConvexPartsOfTheSameVolume) {
    struct Case {
        const char* name;
        std::vector<std::string> heights;
        int fewestParts, mostParts;
    };
    const Case cases[] = {
        {"cube", {"1"}, 1, 1},
        {"L", {"21"}, 2, 2},
        {"U", {"313", "313"}, 3, 3},
        {"stairs", {"4321"}, 4, 4},
        {"ring", {"111", "101", "111"}, 4, 5},
        {"bowl", {"2222", "2112", "2112", "2222"}, 5, 9},
        {"two blocks on one edge", {"210", "001"}, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvexPiece solid = ColumnSolid(c.heights);
        ConvexDecomposition cutter;
        EXPECT_EQ(cutter.Run(RequestFor(solid)), Error::None);
        EXPECT_THAT(cutter.Result().polyhedronFaces.Count(),
                    testing::AllOf(testing::Ge(c.fewestParts), testing::Le(c.mostParts)));
        ExpectConsistent(cutter.Result(), 1e-6);
        if (&c != std::end(cases) - 1) {
            EXPECT_NEAR(HullVolume(solid, {}), VolumeOf(solid), 1e-4);
        }
    }
}

TEST(Decomposition, KeepsPairingsAndAnglesTrueThroughSlantedCuts) {
    RandomGenerator random(7);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        ConvexPiece solid = ColumnSolid({"11", "11"});
        for (Vec3& vertex : solid.vertices) vertex.y *= 1.0f + static_cast<float>(random.Next() % 8) / 4.0f;

        ConvexDecomposition cutter;
        EXPECT_EQ(cutter.Run(RequestFor(solid, kExact)), Error::None);
        // Later cuts then run through the faces of earlier ones, which the parts see from either side.
        EXPECT_GE(cutter.Result().polyhedronFaces.Count(), 3);
        ExpectConsistent(cutter.Result(), 0.02);
        EXPECT_NEAR(HullVolume(solid, kExact), VolumeOf(solid), 0.02);
    }
}

TEST(Decomposition, SurvivesCrumpledSolidsAtTheCoarseTolerance) {
    RandomGenerator random(11);
    for (int trial = 0; trial < 60; ++trial) {
        ConvexPiece solid = ColumnSolid({"121", "203", "111"});
        for (Vec3& vertex : solid.vertices) {
            for (int axis = 0; axis < 3; ++axis)
                vertex[axis] += static_cast<float>(random.Next() % 100) * 0.0001f * trial;
        }
        EXPECT_GT(HullVolume(solid, {}), 0.8 * VolumeOf(solid)) << trial;
    }
}

TEST(Decomposition, RefusesASurfaceThatIsOpenOrWoundBothWays) {
    ConvexPiece open = ColumnSolid({"21"});
    ConvexPiece twisted = open;
    open.triangles.pop_back();
    std::swap(twisted.triangles[0][0], twisted.triangles[0][1]);
    for (const ConvexPiece& solid : {open, twisted}) {
        EXPECT_EQ(ConvexDecomposition().Run(RequestFor(solid)), Error::UnmatchedEdge);
        EXPECT_NEAR(HullVolume(solid, {}), 3.5, 1e-5) << "one hull around all of it";
    }
}

TEST(Decomposition, GivesUpAfterNinePasses) {
    const SurfaceLog log(0, 1);
    EXPECT_EQ(ConvexDecomposition().Run(RequestFor(ColumnSolid({"21"}), {.minCutDistance = 100})),
              Error::UnresolvedEdge);
    int passes = 0;
    for (std::size_t at = 0; (at = log.Text().find("GO ResolveReflexEdges", at + 1)) != std::string::npos;) ++passes;
    EXPECT_EQ(passes, 9);
}

TEST(Decomposition, CountsItsWorkArraysFromTheirFirstSizesInStepsOf1024) {
    const SurfaceLog log(0, 2);
    const ConvexPiece cube = ColumnSolid({"1"});
    ASSERT_EQ(cube.vertices.size(), 8u);
    ASSERT_EQ(cube.triangles.size(), 12u);

    EXPECT_EQ(ConvexDecomposition().Run(RequestFor(cube)), Error::None);

    // 8 vertices, 12 faces and 36 corners. Pairing the edges of the first faces keeps more than one waiting, which
    // takes the int array past its 12 entries; the face index list starts at one entry.
    const std::string figures =
        "Memory allocated for int WORK ARRAY: 4144 bytes\n"
        "Memory allocated for DOUBLE WORK ARRAY: 96 bytes\n"
        "Memory allocated for VERTEX COORDINATE LIST: 240 bytes\n"
        "Memory allocated for POLYHEDRON FIRST FACE LIST: 8 bytes\n"
        "Memory allocated for POLYHEDRON FACE INDEX LIST: 8200 bytes\n"
        "Memory allocated for FACE LISTS: 560 bytes\n"
        "Memory allocated for FACE VERTICES LISTS: 1248 bytes\n"
        "Total memory allocated: 14496 bytes\n";
    EXPECT_THAT(log.Text(), testing::HasSubstr("Statistics after initializing polyhedral decomposition data "
                                               "structure:\n" +
                                               figures));
}

TEST(PointInPolygon, TellsInsideFromOutsideInANotchedSquare) {
    const Point3 corners[] = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 2}, {1, 2}, {1, 4}, {0, 4}};
    using enum PointPlace;
    const std::pair<Point3, PointPlace> cases[] = {
        {{2, 1}, Inside},  {{0.5, 2}, Inside},   {{3.5, 3}, Inside},   {{2, 3}, Outside},
        {{6, 2}, Outside}, {{4, 1}, OnBoundary}, {{3, 2}, OnBoundary},
    };
    for (const auto& [point, place] : cases) {
        EXPECT_EQ(PointInPolygon(corners, point, {0, 0, 1}, 1e-9), place) << point.x << " " << point.y;
    }
}

}  // namespace
}  // namespace decomposition
