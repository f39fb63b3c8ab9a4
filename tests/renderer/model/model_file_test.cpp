#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "content/formats/model/model_builder.h"

namespace {

using testing::ElementsAre;

/// Lays a file out by hand, apart from the layout code that reader and writer share.
class HandFile {
public:
    /// Appends zeros and returns where they begin.
    std::size_t Add(std::size_t size) {
        bytes.resize(bytes.size() + size);
        return bytes.size() - size;
    }

    /// Appends bytes that a reader must pass over.
    void AddJunk(std::size_t size) { bytes.insert(bytes.end(), size, 0xEE); }

    template <typename... Values>
    void Put(std::size_t offset, Values... values) {
        ((std::memcpy(&bytes[offset], &values, sizeof values), offset += sizeof values), ...);
    }

    template <typename... Values>
    void Append(Values... values) {
        Put(Add((sizeof values + ...)), values...);
    }

    template <typename... Values>
    void Words(std::size_t record, std::size_t word, Values... values) {
        Put(record + 4 * word, values...);
    }

    void Text(std::size_t offset, std::string_view text) { std::ranges::copy(text, bytes.begin() + offset); }

    Bytes bytes = Bytes(88);
};

using u16 = std::uint16_t;

/// One of everything, the arrays without a meaning included.
Bytes FullFileByHand() {
    HandFile f;
    f.Words(0, 0, 0xDEAD, 1, 0, 2, 0, 2, 0, u16{1}, u16{0xEEEE}, 0, u16{1}, u16{1}, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    const std::size_t node = f.Add(232);
    f.AddJunk(2 * 4 + 136);
    f.Words(f.Add(144), 33, 1);
    f.Append(u16{0});
    f.Words(f.Add(28), 1, 2, -1, 1, 4);
    f.Words(f.Add(28), 1, 1, 0, 5, 2);
    const std::size_t mesh = f.Add(384), material = f.Add(676), texture = f.Add(404);
    const std::size_t light = f.Add(196), camera = f.Add(236);

    f.Text(node, "hip");
    f.Words(node, 35, 1, -1, 0, 3, 0.1f, 0.2f, 0.3f);
    f.Words(node, 54, 4.0f, 5.0f, 6.0f);
    f.Words(material, 33, 8, 1, -1, -1, -1, 0.1f, 0.2f, 0.3f, 2, -1, 0.4f, 1, 0.5f, -1, 0.6f, 0, 0.7f, 0, 0.8f);
    f.Words(material, 56, 1, 0, 0, -1);
    f.Words(material, 70, 4, 1, 8, 0, u16{2}, u16{3}, 3);
    f.Words(material, 168, 2);
    f.Words(texture, 0, 1);
    f.Text(texture + 4, "wall.bmp");
    f.Words(light, 32, 0, 0x00078001, 0, -1, 2.0f, -1, 9.0f, -1, -1, -1, 0.1f, 0.2f, 0.3f, 0, 7.0f);
    f.Words(camera, 32, 0, -99, 0, 0, -1, 3.0f, 0, 2.5f);

    const std::size_t track = f.Add(172);
    f.Words(track, 1, 0, 1, -1, -1, 0, -1, -1, -1, 1, 0);
    f.Words(track, 20, 2, 0, 1, 0, 2, 0, 3);
    f.AddJunk(2 * 4 + 2 * 56 + 128 + 2 * 32 + 3 * 32 + 3 * 4);
    f.Append(1.0f, u16{0}, u16{3}, 2.0f, u16{40}, u16{4});
    f.Append(9.0f, 12.5f, 1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0);

    f.Text(mesh, "body");
    f.Words(mesh, 26, 1, 1, 0, 0, 1, 0, 0);
    f.Words(mesh, 66, 2, 0, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    f.Words(mesh, 88, Vec3{-1, -2, -3}, Vec3{1, 2, 3});
    f.Append(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{0.5f, 0.25f, 0}, Vec4{1, 0, 0, 0.5f});
    const std::size_t face = f.Add(88);
    f.Put(face, u16{0}, u16{1}, u16{1});
    f.Put(face + 60, u16{2}, u16{0x1000});
    f.Put(face + 80, u16{0}, u16{0xEEEE}, u16{2});
    f.AddJunk(316 + 2 * 2);
    f.Append(u16{0});
    f.Words(f.Add(144), 33, 1);
    f.Append(1, 0.5f, 0, 2);
    f.Words(f.Add(152), 33, 2, 0, 1, 0, 1);
    f.Append(u16{0xFFFF}, u16{0}, Vec3{7, 8, 9}, Vec3{0, -1, 0});
    f.Words(f.Add(252), 32, 0, Mat4::Translation({1, 2, 3}), 0, 0, 0, 0, 1, 0, 2, 0, 1, 0, 3, 0, 0, 1);
    f.Append(Vec4{1, 0, 0, 0}, Vec4{0.75f, 0, 0, 0});
    f.AddJunk(8 + 3 * 2);
    f.Append(u16{0});
    f.Words(f.Add(48), 4, 1, 0, 2, 0, 2, 0, 0, 1);
    f.Append(Vec4{0.5f, 0, 0, 0}, Vec4{0.25f, 0, 0, 0});
    f.AddJunk(2 * 2);
    f.Append(u16{0});
    f.Append(0, 2, 0, 1, Vec4{1, 1, 1, 9}, Vec4{2, 2, 2, 9}, u16{1}, u16{0}, u16{1}, u16{0xEEEE});
    f.Put(f.Add(64), 0.5f, 0.125f);
    return f.bytes;
}

TEST(ModelFile, FindsEveryArrayOfAFileWrittenByHand) {
    const auto image = agRelocateModelImage(FullFileByHand());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->translucent);
    EXPECT_EQ(image->frameCount, 40);

    const AgNodeRecord& node = image->nodes.at(0);
    EXPECT_EQ(node.name, "hip");
    EXPECT_EQ(node.extraAngles, (Vec3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(node.restOffset, (Vec3{4, 5, 6}));
    EXPECT_THAT(node.tracks.at(0).position, ElementsAre(0, 1, -1));
    EXPECT_THAT(node.tracks.at(0).scale, ElementsAre(-1, -1, 1));

    EXPECT_TRUE(image->envelopes[0].compact);
    EXPECT_EQ(image->envelopes[0].post, AgBehaviour::RepeatOffset);
    EXPECT_EQ(image->envelopes[0].keys.at(1).shape, AgKeyShape::Stepped);
    const AgKey& key = image->envelopes[1].keys.at(0);
    EXPECT_THAT((std::array{key.value, key.time, key.bias, key.outTangent}), ElementsAre(9, 12.5f, 0.3f, 0.5f));

    const AgMaterialRecord& material = image->materials.at(0);
    EXPECT_TRUE(material.keepColour && material.twoSided && material.blend == AgMaterialBlend::Darken);
    EXPECT_THAT((std::array{material.colour.value.z, material.emissive.value, material.diffuse.value,
                            material.specular.value, material.reflection, material.transparency}),
                ElementsAre(0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f));
    const AgMaterialLayer& layer = material.layers.at(1);
    EXPECT_TRUE(layer.kind == AgLayerKind::Reflection && layer.linearFilter &&
                layer.addressV == AgLayerAddress::Clamp && layer.particleBlend == AgParticleBlend::Alpha);
    EXPECT_EQ(image->textures.at(0).name, "wall.bmp");

    const AgLightRecord& light = image->lights.at(0);
    EXPECT_TRUE(light.kind == AgModelLightKind::Point && light.pointsDown && light.group == 7);
    EXPECT_THAT((std::array{light.intensity.value, light.range.value, light.colour.value.x, light.parameter}),
                ElementsAre(2, 9, 0.1f, 7));
    EXPECT_EQ(image->cameras.at(0).target, AgCameraRecord::kQuarterTurn);
    EXPECT_EQ(image->cameras.at(0).lens.value, 2.5f);

    const AgMeshRecord& mesh = image->meshes.at(0);
    EXPECT_EQ(mesh.bounds.max, (Vec3{1, 2, 3}));
    EXPECT_THAT(mesh.colours, ElementsAre(Vec4{1, 0, 0, 0.5f}));
    EXPECT_TRUE(mesh.faces.at(0).HasColours() && mesh.faces[0].blend == AgFaceBlend::ThreeWeights);
    EXPECT_EQ(mesh.morphChannels.at(0).entries.at(0).targetCount, 2);
    EXPECT_THAT(mesh.morphTargets.at(0).normals, ElementsAre(Vec3{0, -1, 0}));
    EXPECT_EQ(mesh.bones.at(0).bind, Mat4::Translation({1, 2, 3}));
    EXPECT_EQ(mesh.bones[0].weights.at(1)[0], 0.75f);
    EXPECT_EQ(mesh.blendGroups.at(0).weights.at(1)[0], 0.25f);
    EXPECT_THAT(mesh.vertexLists.at(0).vertices, ElementsAre(Vec3{1, 1, 1}, Vec3{2, 2, 2}));
    EXPECT_THAT(mesh.vertexLists[0].triangles, ElementsAre(AgCorners{1, 0, 1}));
    EXPECT_EQ(mesh.collision.value().friction, 0.125f);
}

TEST(ModelFile, RefusesEveryTruncation) {
    const Bytes file = FullFileByHand();
    for (std::size_t size = 0; size < file.size(); ++size) {
        ASSERT_FALSE(agRelocateModelImage(Bytes(file.begin(), file.begin() + size))) << size;
    }
    EXPECT_TRUE(agRelocateModelImage(Bytes(88)));
}

TEST(ModelFile, AnEmitterHasTheBlocksAndFieldsOfItsVersion) {
    struct Case {
        std::uint32_t version;
        int blocks;
        float fadeOut, fadeIn, trailSpacing;
        bool sheet, collision;
        float planeAngle;
    };
    for (const Case& c : {Case{0x20000, 0, 0.9f, 0, 0, false, false, 0},
                          {0x30000, 0, 0.5f, 0, 0, false, false, 0},
                          {0x3FFFF, 0, 0.5f, 0.25f, 0, false, false, 0},
                          {0x40000, 1, 0.5f, 0.25f, 5, false, false, 0},
                          {0x40002, 1, 0.5f, 0.25f, 5, true, false, 0},
                          {0x50000, 2, 0.5f, 0.25f, 5, true, true, 0},
                          {0x50001, 2, 0.5f, 0.25f, 5, true, true, 3}}) {
        SCOPED_TRACE(c.version);
        HandFile f;
        f.Put(0x14, 1);
        f.Put(0x54, 1);
        f.Add(28);
        const std::size_t record = f.Add(560), a = f.Add(128), b = f.Add(128);
        f.Put(record + 0x5C, 0.25f);
        f.Put(record + 0x6C, 0.5f);
        f.Put(record + 0x78, c.version, 1, -1, -1, 7, 4);
        f.Put(record + 0x100, Vec4{1, 2, 3, 4});
        f.Put(record + 0x1A0, Vec4{0.1f, 0.2f, 0.3f, 0.4f});
        f.Put(record + 0x1CC, 6.0f);
        f.Put(record + 0x21C, 8.0f, 0, 2.0f, 0, 1);
        f.Put(a + 0x50, std::array<std::int16_t, 9>{256, 128, 64, 32, 1, 2, 4, 99, 16});
        f.Put(a + 0x64, 1);
        f.Put(a + 0x7C, 5.0f);
        f.Put(b, 1);
        f.Put(b + 0x38, 3.0f);
        f.bytes.resize(a + 128 * c.blocks);

        const auto image = agRelocateModelImage(f.bytes);
        ASSERT_TRUE(image);
        const AgEmitterRecord& e = image->emitters.at(0);
        EXPECT_TRUE(e.drawKind == AgParticleDrawKind::Ribbons && e.shape == AgEmitterShape::Sphere &&
                    e.forceMode == AgForceMode::Attract && e.depthSort && !e.depthWrite);
        EXPECT_THAT(
            (std::array{e.shapeVectors[7].z, e.colour.value.w, e.emissionRate.value, e.size.max.value, e.scale.value,
                        e.fadeOutStart.value, e.fadeIn.value, e.trailSpacing.value, e.planeAngles.value.x}),
            ElementsAre(3, 0.4f, 6, 8, 2, c.fadeOut, c.fadeIn, c.trailSpacing, c.planeAngle));
        EXPECT_EQ(e.spriteSheet.cellCount, c.sheet ? 16 : 0);
        EXPECT_EQ(e.meshCollision, c.collision);
        f.bytes.pop_back();
        EXPECT_FALSE(agRelocateModelImage(f.bytes));
    }
}

TEST(ModelFile, ReadsThePrebuiltFormAndChecksItsVertices) {
    HandFile f;
    f.Put(0x2C, 1, 0, 1);
    const std::size_t mesh = f.Add(384), material = f.Add(676), table = f.Add(44), source = f.Add(36);
    f.Words(mesh, 32, -1);
    f.Words(mesh, 73, 1000, 0, 1);  // The prebuilt form has no faces, whatever their count says.
    for (const int curve : {35, 42, 44, 46}) f.Words(material, curve, -1);
    f.Words(table, 1, 1);
    f.Words(table, 8, 1);
    f.Words(source, 1, 3, 0, 6, 0, 0x112, 0, 32, 0);
    f.Put(f.Add(96) + 64, 7.0f);
    const std::size_t indices = f.Add(12);
    f.Put(indices, u16{2}, u16{1});
    f.Append(u16{4}, u16{5}, u16{6});

    const auto image = agRelocatePrebuiltModelImage(f.bytes);
    ASSERT_TRUE(image);
    const AgMeshSource& read = image->sourceTables.at(0).sources.at(0);
    EXPECT_EQ(vertex_format::Load<float>(read.Vertex(2)), 7);
    EXPECT_THAT(read.indices, ElementsAre(2, 1, 0, 0, 0, 0));
    EXPECT_THAT(read.positionIndices, ElementsAre(4, 5, 6));
    EXPECT_EQ(content::WriteModel(*image).size(), f.bytes.size());

    HandFile badIndex = f;
    badIndex.Put(indices, u16{3});
    EXPECT_FALSE(agRelocatePrebuiltModelImage(badIndex.bytes));
    f.Words(source, 5, 0x152);  // Needs 36 bytes a vertex.
    EXPECT_FALSE(agRelocatePrebuiltModelImage(f.bytes));
}

TEST(ModelFile, RefusesBadIndicesCyclesAndZeroDivisors) {
    using Image = AgModelImage;
    const std::pair<const char*, std::function<void(Image&)>> kDamages[] = {
        {"parent", [](Image& m) { m.nodes[0].parent = 1; }},
        {"own parent", [](Image& m) { m.nodes[0].parent = 0; }},
        {"cycle",
         [](Image& m) {
             m.nodes = {{.parent = 1}, {.parent = 2}, {.parent = 1}};
         }},
        {"track curve", [](Image& m) { m.nodes[0].tracks[0].scale[2] = 2; }},
        {"quaternion run",
         [](Image& m) {
             m.nodes[0].tracks[0].rotation = {0, -1, -1};
         }},
        {"corner", [](Image& m) { m.meshes[0].faces[0].positions[2] = 2; }},
        {"normal", [](Image& m) { m.meshes[0].faces[0].normals[0] = 1; }},
        {"colour", [](Image& m) { m.meshes[0].faces[0].sets[1][0] = 1; }},
        {"set count", [](Image& m) { m.meshes[0].faces[0].setCount = 9; }},
        {"material", [](Image& m) { m.meshes[0].faces[0].material = 1; }},
        {"texture", [](Image& m) { m.materials[0].layers[0].texture = 1; }},
        {"bump set", [](Image& m) { m.materials[0].layers[1].kind = AgLayerKind::Bump; }},
        {"bone", [](Image& m) { m.meshes[0].blendGroups[0].boneIndices[0] = 1; }},
        {"bone count", [](Image& m) { m.meshes[0].bones[0].boneCount = 5; }},
        {"bone node", [](Image& m) { m.meshes[0].bones[0].node = kNoIndex; }},
        {"weights", [](Image& m) { m.meshes[0].bones[0].weights.pop_back(); }},
        {"morph map", [](Image& m) { m.meshes[0].morphTargets[0].vertexMap[0] = 1; }},
        {"morph target", [](Image& m) { m.meshes[0].morphChannels[0].entries[0].target = 1; }},
        {"vertex list", [](Image& m) { m.meshes[0].vertexLists[0].triangles[0][0] = 2; }},
        {"light curve", [](Image& m) { m.lights[0].range.curve = 2; }},
        {"camera target", [](Image& m) { m.cameras[0].target = 1; }},
        {"no frames", [](Image& m) { m.textures[0].kind = AgTextureKind::Animated; }},
        {"sheet columns",
         [](Image& m) {
             m.emitters = {{.useSpriteSheet = true, .spriteSheet = {8, 8}}};
         }},
        {"shape mesh", [](Image& m) { m.emitters = {{.shape = AgEmitterShape::MeshFaces, .shapeMesh = 1}}; }},
    };
    const Image sound = *agRelocateModelImage(FullFileByHand());
    ASSERT_TRUE(agRelocateModelImage(content::WriteModel(sound)));
    for (const auto& [name, damage] : kDamages) {
        Image image = sound;
        damage(image);
        EXPECT_FALSE(agRelocateModelImage(content::WriteUncheckedModel(image))) << name;
    }

    Bytes endlessName = FullFileByHand();
    std::fill_n(endlessName.begin() + 88, 128, 'x');
    EXPECT_FALSE(agRelocateModelImage(endlessName));
    Bytes hugeCount = FullFileByHand();
    std::fill_n(hugeCount.begin() + 4, 4, 0xFF);
    EXPECT_FALSE(agRelocateModelImage(hugeCount));
}

TEST(ModelFile, AnimatedTexturesKeepTheirFieldsAndNameTheirFrames) {
    content::ModelBuilder model;
    model.AddTexture({.kind = AgTextureKind::Animated,
                      .prefix = "fire",
                      .suffix = ".tga",
                      .frameCount = 12,
                      .firstFrame = 9,
                      .digits = 3,
                      .speed = 0.5f});
    AgModelTexture texture = agRelocateModelImage(model.Write())->textures.at(0);
    EXPECT_EQ(agFormatFrameName(texture, 1), "fire010.tga");
    EXPECT_EQ(agFormatFrameName(texture, 3), "fire000.tga");
    agUpdateAnimatedTextureFrame(texture, 20);
    EXPECT_EQ(texture.currentFrame, 2);
}

TEST(ModelBuilder, SolidsAreClosedAndFaceOutwards) {
    content::ModelBuilder model;
    const int material = model.AddMaterial({1, 1, 1});
    model.AddMesh("box", kNoIndex).AddBox(material, {}, {1, 2, 3});
    model.AddMesh("ball", kNoIndex).AddEllipsoid(material, {}, {1, 2, 3}, 8);

    for (const AgMeshRecord& mesh : model.Build().meshes) {
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(mesh.faces.size(), 2 * mesh.positions.size() - 4);
        EXPECT_EQ(mesh.bounds.max.y, 2);
        for (const AgFace& face : mesh.faces) {
            const auto [a, b, c] = face.positions;
            const Vec3 front = Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            EXPECT_GT(Dot(front, mesh.positions[a]), 0);
            EXPECT_GT(Dot(front, mesh.normals[face.normals[0]]), 0);
        }
    }
}

}  // namespace
