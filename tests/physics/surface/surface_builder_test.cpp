#include "physics/surface/surface_builder.h"

#include <gmock/gmock.h>

#include "core/util/format.h"
#include "core/util/geometry.h"
#include "physics/surface/convex_hull.h"
#include "physics/surface/mass_properties.h"
#include "physics/surface/solids.h"
#include "physics/surface/surface_log.h"

namespace {

using testing::HasSubstr;
using testing::Not;

MATCHER_P(IsAbout, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return Length(arg - expected) < 1e-5f;
}

SurfaceBuildResult Build(const std::vector<SurfaceSourceMesh>& meshes, const SurfaceBuildParams& params = {}) {
    return BuildSurface(meshes, params);
}

TEST(SurfaceBuilder, MakesOnePieceOfAUnitCube) {
    const auto [surface, log] = Build({BoxMesh({1, 1, 1})});

    ASSERT_EQ(surface.pieces.size(), 1u);
    EXPECT_TRUE(IsClosedAndConvex(surface.pieces[0]));
    EXPECT_EQ(surface.pieces[0].triangles.size(), 12u);
    EXPECT_NEAR(VolumeOf(surface.pieces[0]), 1.0, 1e-6);
    EXPECT_THAT(surface.inertia, IsAbout(Vec3{0.117851f, 0.117851f, 0.117851f}));
    EXPECT_NEAR(surface.radius, std::sqrt(0.75f), 1e-6f);
    EXPECT_THAT(log, Not(HasSubstr("!!!!!")));
}

TEST(SurfaceBuilder, AppliesFrameThenScaleAndMirrorsIntoThePhysicsFrame) {
    SurfaceSourceMesh mesh = BoxMesh({1, 2, 3});
    mesh.frame = Mat4::RotationY(kPi / 2) * Mat4::Translation({1, 2, 3});

    const ConvexSurface surface = Build({mesh}, {.scale = {2, 1, 1}}).surface;

    EXPECT_THAT(surface.center, IsAbout(Vec3{2, -2, 3}));
    EXPECT_THAT(surface.boxMax, IsAbout(Vec3{3, 1, 0.5f}));
    const Vec3 meanSquares = Vec3{36, 4, 1} / 12;
    EXPECT_THAT(surface.inertia,
                IsAbout(Vec3{std::hypot(meanSquares.y, meanSquares.z), std::hypot(meanSquares.x, meanSquares.z),
                             std::hypot(meanSquares.x, meanSquares.y)}));
}

TEST(SurfaceBuilder, CentresEachShellOnItsOwnMass) {
    const ConvexSurface surface = Build({BoxMesh({1, 1, 1}), BoxMesh({3, 1, 1}, {4, 0, 0})}).surface;

    ASSERT_EQ(surface.pieces.size(), 2u);
    EXPECT_THAT(surface.center, IsAbout(Vec3{3, 0, 0}));
    EXPECT_THAT(surface.pieces[0].center, IsAbout(Vec3{-3, 0, 0}));
    EXPECT_THAT(surface.pieces[1].center, IsAbout(Vec3{1, 0, 0}));
    EXPECT_THAT(surface.pieces[1].boxMax, IsAbout(Vec3{1.5f, 0.5f, 0.5f}));
    EXPECT_THAT(surface.boxMin, IsAbout(Vec3{-3.5f, -0.5f, -0.5f}));
    EXPECT_NEAR(surface.radius, Length({3.5f, 0.5f, 0.5f}), 1e-5f);
}

TEST(SurfaceBuilder, FillsAConcaveSolidWithConvexPiecesOfItsVolumeAndCentre) {
    const std::pair<std::vector<std::string>, double> solids[] = {
        {{"21"}, 3}, {{"212"}, 5}, {{"321"}, 6}, {{"111", "101", "111"}, 8}};
    for (const auto& [heights, volume] : solids) {
        SCOPED_TRACE(heights.front());
        const ConvexPiece solid = ColumnSolid(heights);

        const auto [surface, log] = Build({{solid.vertices, solid.triangles}});

        EXPECT_GE(surface.pieces.size(), 2u);
        double total = 0;
        Vec3 moment;
        for (const ConvexPiece& piece : surface.pieces) {
            EXPECT_TRUE(IsClosedAndConvex(piece));
            total += VolumeOf(piece);
            moment += piece.center * static_cast<float>(VolumeOf(piece));
        }
        EXPECT_NEAR(total, volume, 1e-4);
        EXPECT_THAT(moment, IsAbout(Vec3{}));
        EXPECT_THAT(log, Not(HasSubstr("!!!!!")));
    }
}

TEST(SurfaceBuilder, DropsWhatCannotBeHulledAndSaysSo) {
    const SurfaceSourceMesh triangle{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, .triangles = {{0, 1, 2}}};

    const auto [surface, log] = Build({triangle});

    EXPECT_TRUE(surface.pieces.empty());
    EXPECT_THAT(surface.center, IsAbout(Vec3{0.5f, 0, 0.5f}));
    EXPECT_THAT(surface.inertia, IsAbout(Vec3{0.25f, 0.25f, 0.25f}));
    EXPECT_THAT(log, HasSubstr("!!!!! Warning !!!!!\n重心及び慣性テンソルが求められない！！\n"));
    EXPECT_THAT(log, HasSubstr("４未満の頂点数では多面体は作成できない！！\n"));
    EXPECT_THAT(log, HasSubstr("多面体0を削除\n"));
    EXPECT_TRUE(Build({}).surface.pieces.empty());
}

TEST(MassProperties, MatchTheClosedFormOfATetrahedron) {
    ConvexPiece piece{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, .center = {5, 6, 7}};
    RunQhull(piece);

    const MassProperties mass = ComputeMassProperties({&piece, 1}, MassMethod::Volume);

    // Along a leg of length L the mean square distance from the centroid is 3 L² / 80.
    EXPECT_TRUE(mass.fromVolume);
    EXPECT_THAT(mass.center, IsAbout(Vec3{5.25f, 6.5f, 7.75f}));
    EXPECT_THAT(mass.inertia, IsAbout(Vec3{std::hypot(4.f, 9.f), std::hypot(1.f, 9.f), std::hypot(1.f, 4.f)} * 3 / 80));
}

TEST(ConvexHull, JogglesPointsThatLieInOnePlane) {
    const SurfaceLog log(1, 1);
    ConvexPiece square{.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};

    RunQhull(square);

    EXPECT_EQ(square.triangles.size(), 4u);
    EXPECT_THAT(log.Text(), HasSubstr("*** Qhull failed. Retrying with different parameters.\n"));
}

TEST(ConvexHull, WarnsOnceHoweverOftenItShakesThePointsInVain) {
    const SurfaceLog log(1, 1);
    ConvexPiece piece{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, std::nanf("")}}};

    RunQhull(piece);

    EXPECT_TRUE(piece.triangles.empty());
    const std::string warning = "*** Qhull failed. Retrying with different parameters.\n";
    const std::string& text = log.Text();
    EXPECT_NE(text.find(warning), std::string::npos);
    EXPECT_EQ(text.find(warning), text.rfind(warning));
    EXPECT_THAT(text, HasSubstr("外皮の作成に失敗・・・オブジェクトは削除されます\n"));
}

TEST(SurfaceLog, FiltersByDetailIndentsWholeLinesAndStopsAtItsLimit) {
    const SurfaceLog log(2, 1);
    PhysLog(PhysLogLevel::Section, "title\n");
    {
        const SurfaceLog::Indent indent;
        for (int level = 3; level <= 8; ++level) PhysLog(PhysLogLevel{level}, "%d ", level);
        PhysLog(PhysLogLevel::Error, "bad\n");
    }
    const std::string rule(40, '-');
    EXPECT_EQ(log.Text(), "\n" + rule + "\ntitle\n" + rule + "\n\n\t3 4 6 !!!!!!!!!! Error !!!!!!!!!!\nbad\n");

    // A line starts after a format that ends one, not after an argument that does.
    {
        const SurfaceLog::Indent indent;
        PhysLog(PhysLogLevel::Progress, "%s", "a\n");
        PhysLog(PhysLogLevel::Progress, "b%s", "\n");
        PhysLog(PhysLogLevel::Progress, "c\n");
        PhysLog(PhysLogLevel::Progress, "d\n");
    }
    EXPECT_THAT(log.Text(), testing::EndsWith("bad\n\ta\nb\nc\n\td\n"));

    // Whole messages are kept until the next would pass the limit; from then on nothing is.
    const std::size_t before = log.Text().size();
    const std::size_t fitting = (SurfaceLog::kMaxSize - before) / 500;
    for (std::size_t i = 0; i <= fitting; ++i) PhysLog(PhysLogLevel::Progress, "%500zu", i);
    PhysLog(PhysLogLevel::Error, "late\n");
    EXPECT_EQ(log.Text().size(), before + fitting * 500);
    EXPECT_THAT(log.Text(), testing::EndsWith(Format("%500zu", fitting - 1)));
}

TEST(SurfaceLog, KeepsTheFirst511BytesOfALongMessageAndHalvesNoCharacter) {
    {
        const SurfaceLog log(1, 1);
        PhysLog(PhysLogLevel::Progress, "%600d", 7);
        EXPECT_EQ(log.Text(), std::string(511, ' '));
    }
    // Two bytes each in code page 932, three in UTF-8: 255 whole ones fit.
    std::string wide;
    std::string kept;
    for (int i = 0; i < 300; ++i) wide += "あ";
    for (int i = 0; i < 255; ++i) kept += "あ";
    const SurfaceLog log(1, 1);
    PhysLog(PhysLogLevel::Progress, "%s", wide.c_str());
    EXPECT_EQ(log.Text(), kept);
}

}  // namespace
