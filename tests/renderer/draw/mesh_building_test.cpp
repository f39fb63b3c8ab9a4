#include <gmock/gmock.h>

#include <random>

#include "renderer/parts/source_builder.h"
#include "renderer/parts/tangent_frames.h"
#include "renderer/parts/vector_pool.h"
#include "renderer/parts/vertex_blend.h"
#include "support/renderer/model_shapes.h"
#include "support/renderer/near.h"

using namespace vertex_format;
using testing::ElementsAre;

namespace {

AgMeshSourceList BuildSources(AgModelImage& model) {
    AgMeshRecord& mesh = model.meshes[0];
    AgMeshSourceTable table;
    agBuildTangentFrames(mesh, model.materials);
    (mesh.Skinned() ? agBuildSkinnedSources : agBuildRigidSources)(table, mesh, model.materials, true);
    return table.sources;
}

/// Eight positions, six normals, and four coordinates that every side uses for its own corners.
AgModelImage CubeModel() {
    AgModelImage model = test::QuadModel();
    AgMeshRecord& mesh = model.meshes[0];
    const AgBounds box{{-1, -1, -1}, {1, 1, 1}};
    mesh.positions.clear();
    for (int i = 0; i < AgBounds::kCorners; ++i) mesh.positions.push_back(box.Corner(i));
    mesh.normals = {{0, 0, -2}, {0, 0, 2}, {-2, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, -2, 0}};
    mesh.faces.clear();
    const std::uint16_t sides[6][4] = {{2, 3, 0, 1}, {7, 6, 5, 4}, {6, 2, 4, 0},
                                       {3, 7, 1, 5}, {6, 7, 2, 3}, {0, 1, 4, 5}};
    for (std::uint16_t n = 0; n < 6; ++n) {
        for (const AgCorners& c : {AgCorners{0, 1, 2}, AgCorners{1, 3, 2}}) {
            mesh.faces.push_back({{sides[n][c[0]], sides[n][c[1]], sides[n][c[2]]}, {n, n, n}, {c}, 1});
        }
    }
    return model;
}

std::array<Vec3, 3> FrameAt(const AgMeshRecord& mesh, const AgFace& face, int corner) {
    const auto vector = [&](int set) { return mesh.vectors[face.sets[face.setCount - 3 + set][corner]]; };
    return {vector(0), vector(1), vector(2)};
}

TEST(VertexFormat, PlacesTheElementsInOrder) {
    EXPECT_EQ(agVertexSize(0x112), 32u);
    EXPECT_EQ(agVertexSize(0x111E), 64u);
    EXPECT_EQ(agVertexSize(0x311E), 100u);

    const AgVertexFormat format = 0x1008 | kNormal | kDiffuse | TexSets(2) | ThreeFloatSet(0) | kTangentFrame;
    EXPECT_EQ(ElementOffset(format, kDiffuse), 32u);
    EXPECT_EQ(ElementOffset(format, TexSetElement(1)), 48u);
    EXPECT_EQ(ElementOffset(format, kTangentFrame), 56u);
    EXPECT_EQ(ElementOffset(format, TexSetElement(2)), std::nullopt);
    EXPECT_EQ(ElementOffset(format, kPointSize), std::nullopt);
}

TEST(SourceBuilder, WeldsACubeToFourVerticesASide) {
    AgModelImage cube = CubeModel();
    const AgMeshSourceList sources = BuildSources(cube);

    ASSERT_EQ(sources.size(), 1u);
    const AgMeshSource& source = sources[0];
    EXPECT_EQ(source.VertexCount(), 24);
    ASSERT_EQ(source.indices.size(), 36u);
    const AgMeshRecord& mesh = cube.meshes[0];
    for (std::size_t i = 0; i < source.indices.size(); ++i) {
        const AgFace& face = mesh.faces[i / 3];
        const std::uint8_t* vertex = source.Vertex(source.indices[i]);
        EXPECT_EQ(source.positionIndices[source.indices[i]], face.positions[i % 3]);
        EXPECT_EQ(Load<Vec3>(vertex), mesh.positions[face.positions[i % 3]]);
        EXPECT_EQ(Load<Vec3>(agVertexNormal(vertex, source.format)), mesh.normals[face.normals[i % 3]] / 2);
        EXPECT_EQ(Load<Vec3>(agVertexTexCoord(vertex, source.format, 0)), mesh.vectors[face.sets[0][i % 3]]);
    }
}

TEST(SourceBuilder, SortsFacesByMaterialAndLeavesOutTheUndrawn) {
    AgModelImage cube = CubeModel();
    cube.materials.resize(3);
    cube.meshes[0].faces[0].material = 2;
    cube.meshes[0].faces[1].blend = AgFaceBlend::NotDrawn;

    const AgMeshSourceList sources = BuildSources(cube);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(std::pair(sources[0].materialIndex, sources[0].indices.size()), std::pair(0, 30ul));
    EXPECT_EQ(std::pair(sources[1].materialIndex, sources[1].indices.size()), std::pair(2, 3ul));
}

TEST(SourceBuilder, KeepsEqualVerticesOfDifferentPositionsApart) {
    AgModelImage quad = test::QuadModel();
    AgMeshRecord& mesh = quad.meshes[0];
    mesh.positions.push_back(mesh.positions[1]);
    mesh.faces[1].positions[0] = 4;
    EXPECT_THAT(BuildSources(quad)[0].positionIndices, ElementsAre(0, 1, 2, 4, 3));
}

TEST(SourceBuilder, StoresVertexColoursAtHalfStrength) {
    AgModelImage quad = test::QuadModel();
    test::AddVertexColour(quad, {1, 3, -1, 0.5f});
    const AgMeshSource source = BuildSources(quad)[0];
    EXPECT_EQ(Load<std::uint32_t>(agFindVertexElement(source.Vertex(0), source.format, kDiffuse)), 0x7F80FF00u);
    EXPECT_EQ(Load<std::uint32_t>(agFindVertexElement(source.Vertex(0), source.format, kSpecular)), 0x7F80FF00u);
}

TEST(SourceBuilder, BlendValuesReachThePaletteLayoutForEveryBlendKind) {
    struct Case {
        AgFaceBlend blend;
        AgVertexFormat position;
        Vec4 weights;
    };
    for (const Case& c :
         {Case{AgFaceBlend::None, 0x1006, {1, 0, 0, 0}}, Case{AgFaceBlend::OneWeight, 0x1008, {0.25f, 0.75f, 0, 0}},
          Case{AgFaceBlend::ThreeWeights, 0x100C, {0.25f, 0.5f, 0, 0.25f}}}) {
        AgModelImage quad = test::WithBones(test::QuadModel(), 5);
        AgMeshRecord& mesh = quad.meshes[0];
        mesh.blendGroups[0].boneIndices = {1, 4};
        mesh.blendGroups[0].weights[0] = {0.25f, 0.5f, 9, 9};
        mesh.blendGroups[0].faces = {0};
        mesh.unboundFaces = {1};
        mesh.faces[0].blend = c.blend;
        mesh.faces[1].blend = AgFaceBlend::None;

        const AgMeshSource source = BuildSources(quad)[0];
        EXPECT_EQ(source.format & (kPositionMask | kPackedIndices), c.position);
        EXPECT_EQ(agCountBlendMatrices(source.vertices.data(), source.VertexCount(), source.stride, source.format), 6);

        const auto weightsAndOffsets = [&source](int corner) {
            std::array<std::uint8_t, 44> block{};
            agWritePositionBlock(block.data(), 0x100E, source.Vertex(source.indices[corner]), source.format);
            return Load<std::array<Vec4, 2>>(&block[12]);
        };
        EXPECT_THAT(weightsAndOffsets(0), ElementsAre(c.weights, Vec4{6, 15, 0, 0}));
        EXPECT_THAT(weightsAndOffsets(3), ElementsAre(Vec4{1, 0, 0, 0}, Vec4{})) << "the unbound face";
    }
}

TEST(SourceBuilder, AMeshBeyondSixteenBitIndicesKeepsItsFacesAndTangents) {
    AgModelImage ball = test::SphereModel(1, 190, 190);
    test::AddLayer(ball, AgLayerKind::Bump, "bumps");
    AgMeshRecord& mesh = ball.meshes[0];
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) mesh.faces[f].normals.fill(mesh.faces[f].normals[f % 2]);

    const AgMeshSourceList sources = BuildSources(ball);
    EXPECT_GT(sources.size(), 1u);
    std::size_t corner = 0;
    for (const AgMeshSource& source : sources) {
        for (const std::uint16_t index : source.indices) {
            const AgFace& face = mesh.faces[corner / 3];
            const std::uint8_t* vertex = source.Vertex(index);
            ASSERT_EQ(Load<Vec3>(vertex), mesh.positions[face.positions[corner++ % 3]]);
            const auto frame = Load<std::array<Vec3, 3>>(agFindVertexElement(vertex, source.format, kTangentFrame));
            ASSERT_TRUE(test::Near(frame[2], mesh.normals[face.normals[0]], 0.06f));
        }
    }
    EXPECT_EQ(corner, 3 * mesh.faces.size());
}

TEST(TangentFrames, FollowTheTextureDirectionsAndAreMadeOnce) {
    AgModelImage quad = test::QuadModel(3);
    test::AddLayer(quad, AgLayerKind::Bump, "bumps");
    AgMeshRecord& mesh = quad.meshes[0];
    agBuildTangentFrames(mesh, quad.materials);
    agBuildTangentFrames(mesh, quad.materials);

    EXPECT_EQ(mesh.vectors.size(), 6u) << "the tangent is among the coordinates already";
    for (const AgFace& face : mesh.faces) {
        ASSERT_EQ(face.setCount, 4);
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_THAT(FrameAt(mesh, face, corner), ElementsAre(Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{0, 0, -1}));
        }
    }
}

TEST(TangentFrames, AreAveragedOnlyWhereCoordinatesAreShared) {
    // The second face's far corner is mapped so that its tangent is 45 degrees off the first face's.
    const auto tangentOfFirstFace = [](bool shared) {
        AgModelImage quad = test::QuadModel(0.5f);
        test::AddLayer(quad, AgLayerKind::Bump, "bumps");
        AgMeshRecord& mesh = quad.meshes[0];
        mesh.positions[3] = {0.5f, 0.5f - 2, 0};
        mesh.vectors.push_back(mesh.vectors[1]);
        if (!shared) mesh.faces[1].sets[0][0] = 4;
        agBuildTangentFrames(mesh, quad.materials);
        return FrameAt(mesh, mesh.faces[0], 1)[0];
    };
    EXPECT_TRUE(test::Near(tangentOfFirstFace(false), Vec3{1, 0, 0}, 0.001f));
    EXPECT_TRUE(test::Near(tangentOfFirstFace(true), Normalized(Vec3{1, 0, 0} + Vec3{1, -1, 0}), 0.001f));
}

TEST(VectorPool, FindsWhatASearchFromTheStartFinds) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> nearACellWall(0.001f, 0.007f);
    std::vector<Vec3> plain;
    AgVectorPool pool({});
    for (int i = 0; i < 4000; ++i) {
        const Vec3 v{nearACellWall(random), -nearACellWall(random), 1 + nearACellWall(random)};
        const auto found = std::ranges::find_if(plain, [&v](const Vec3& other) { return !agVectorsDiffer(other, v); });
        ASSERT_EQ(pool.agFindOrAppendVector(v), found - plain.begin());
        if (found == plain.end()) plain.push_back(v);
    }
}

}  // namespace
