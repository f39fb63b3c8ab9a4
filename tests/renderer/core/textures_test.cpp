#include <gmock/gmock.h>

#include "core/util/byte_writer.h"
#include "core/util/pel_file_mng.h"
#include "renderer/textures/image_file.h"
#include "renderer/textures/texture_loader.h"
#include "support/gfx/pictures.h"
#include "support/renderer/renderer_fixture.h"
#include "support/temp_dir.h"

namespace {

using gfx::Argb;
using testing::ElementsAre;
using Pixels = std::vector<Argb>;

constexpr Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

ByteWriter TgaHeader(int type, int width, int height, int bits, bool topFirst) {
    ByteWriter out;
    out.U16(0);
    out.U8(type);
    out.PadTo(12);
    out.U16(width);
    out.U16(height);
    out.U8(bits);
    out.U8(topFirst ? 0x20 : 0);
    return out;
}

Bytes Tga(int width, const Pixels& pixels, bool topFirst = true) {
    ByteWriter out = TgaHeader(2, width, static_cast<int>(pixels.size()) / width, 32, topFirst);
    out.WriteArray(pixels);
    return out.Finish();
}

/// 2 x 2 with a palette of red and green; only the bottom right is green.
Bytes PaletteBmp() {
    ByteWriter out;
    out.FixedString("BM", 10);
    out.WriteArray(std::array{62, 40, 2, 2, 1 | 8 << 16, 0, 0, 0, 0, 2, 0, 0xFF0000, 0x00FF00, 0x0100, 0});
    return out.Finish();
}

Bytes Dds(int edge, std::uint32_t code, bool cube, const auto& texels) {
    ByteWriter out;
    out.FixedString("DDS ", 12);
    out.WriteArray(std::array{edge, edge});
    out.PadTo(80);
    out.WriteArray(std::array<std::uint32_t, 9>{code ? 4u : 0x41u, code, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0,
                                                cube ? 0xFE00u : 0});
    out.PadTo(128);
    out.WriteArray(texels);
    return out.Finish();
}

Pixels PixelsOf(const gfx::Image& image) {
    Pixels pixels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) pixels.push_back(image.ArgbAt(x, y));
    }
    return pixels;
}

template <typename Texel = Argb>
std::vector<Texel> TexelsOf(const gfx::TexturePtr& texture, int level = 0) {
    if (!texture) return {};
    const gfx::ReadLock lock = texture->Read(level);
    return {lock.As<Texel>().begin(), lock.As<Texel>().end()};
}

TEST(ImageFile, DecodesEachFormatUprightAndRefusesItWhenCutShort) {
    ByteWriter packed = TgaHeader(10, 2, 2, 24, true);
    packed.WriteArray(Bytes{0x82, 0, 0, 0xFF, 0x00, 0, 0xFF, 0});
    const Pixels picture = {kRed, kRed, kRed, kGreen};
    constexpr std::uint32_t kDxt1 = 0x31545844, kDxt5 = 0x35545844;

    const std::pair<const char*, Bytes> files[] = {
        {"TGA", Tga(2, picture)},
        {"TGA, bottom first", Tga(2, {kRed, kGreen, kRed, kRed}, false)},
        {"TGA, run-length", packed.Finish()},
        {"BMP", PaletteBmp()},
        {"DDS", Dds(2, 0, false, picture)},
        {"DDS, halves",
         Dds(2, 113, false,
             std::array{0x3C00, 0x3C000000, 0x3C00, 0x3C000000, 0x3C00, 0x3C000000, 0x3C000000, 0x3C000000})},
        {"DXT1", Dds(2, kDxt1, false, std::array{0x07E0F800, 1 << 10})},
        {"DXT5", Dds(2, kDxt5, false, std::array{0x00FF, 0, 0x07E0F800, 1 << 10})},
    };
    for (const auto& [name, file] : files) {
        EXPECT_EQ(PixelsOf(agDecodeImage(file).value_or(gfx::Image{})), picture) << name;
        for (std::size_t size = 0; size < file.size(); ++size) {
            ASSERT_FALSE(agDecodeImage(Bytes(file.begin(), file.begin() + size))) << name << " cut to " << size;
        }
    }

    const TempDir folder;
    ASSERT_TRUE(test::SavePng(*agDecodeImage(files[0].second), folder / "a.png"));
    EXPECT_EQ(PixelsOf(agDecodeImage(PelLoadFile((folder / "a.png").string()).value()).value()), picture);
}

/// The chunks of a PNG: a big-endian length, a type, the data and a checksum.
std::size_t PngChunkAt(const Bytes& file, std::string_view type) {
    return AsText(file).find(type) - 4;
}

TEST(ImageFile, APngIsDecodedOnlyWhenEachChunkLiesWithinTheFile) {
    const Pixels picture = {kRed, kGreen, kBlue, kWhite};
    const TempDir folder;
    gfx::Image image{.width = 2, .height = 2};
    for (const Argb pixel : picture) image.pixels.push_back(gfx::ToColor(pixel));
    ASSERT_TRUE(test::SavePng(image, folder / "a.png"));
    const Bytes png = PelLoadFile((folder / "a.png").string()).value();

    Bytes trailing = png;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_EQ(PixelsOf(agDecodeImage(trailing).value_or(gfx::Image{})), picture);

    // A length far past the end: the decoder would take room for all of it before finding the bytes missing.
    Bytes overlong = png;
    overlong[PngChunkAt(png, "IDAT")] |= 0x20;
    Bytes endless = png;
    endless.resize(PngChunkAt(png, "IEND"));
    for (const Bytes& file : {overlong, endless}) EXPECT_FALSE(agDecodeImage(file));
    for (std::size_t size = 0; size < png.size(); ++size) {
        ASSERT_FALSE(agDecodeImage(Bytes(png.begin(), png.begin() + size))) << "cut to " << size;
    }
}

/// 8 x 16, red above blue, with all quantisation steps 1.
Bytes Jpeg() {
    ByteWriter out;
    out.WriteArray(Bytes{0xFF, 0xD8});
    for (const int table : {0, 1}) {
        out.WriteArray(Bytes{0xFF, 0xDB, 0, 67});
        out.U8(table);
        out.WriteArray(Bytes(64, 1));
    }
    out.WriteArray(Bytes{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x08, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11,
                         0x01, 0x03, 0x11, 0x01, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14,
                         0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0xFF, 0xC4, 0x00, 0x16, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x09, 0x0A, 0xFF, 0xC4, 0x00,
                         0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11,
                         0x00, 0x3F, 0x00, 0x17, 0xD2, 0x9D, 0xBF, 0x81, 0x0E, 0x55, 0x01, 0xAF, 0xBF, 0xFF, 0xD9});
    return out.Finish();
}

TEST(ImageFile, DecodesAJpegUprightAndRefusesItWhenCutShort) {
    const Bytes file = Jpeg();
    const gfx::Image image = agDecodeImage(file).value();
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 16);
    EXPECT_TRUE(test::PixelIs(image, 0, 0, kRed, 2));
    EXPECT_TRUE(test::PixelIs(image, 7, 15, kBlue, 2));
    EXPECT_EQ(image.At(0, 0).a, 1);

    for (std::size_t size = 0; size < file.size(); ++size) {
        ASSERT_FALSE(agDecodeImage(Bytes(file.begin(), file.begin() + size))) << "cut to " << size;
    }
}

TEST(ImageFile, ResamplesEachFaceOfACubeAndKeepsItsRange) {
    std::vector<gfx::Color> texels;
    for (float face = 0; face < 6; ++face) {
        for (const float x : {0.0f, 8.0f, 0.0f, 8.0f}) texels.push_back({x, face, 0, 1});
    }
    const gfx::TexturePtr cube = agDecodeCubeTexture(Dds(2, 116, true, texels), 4, gfx::Format::A16B16G16R16F);
    ASSERT_TRUE(cube);
    const gfx::ReadLock face = cube->Read(0, gfx::CubeFace::NegativeY);
    EXPECT_EQ(gfx::DecodeTexel(cube->GetFormat(), &face.Bytes()[8]), (gfx::Color{2, 3, 0, 1}));
    EXPECT_FALSE(agDecodeCubeTexture(Dds(2, 116, false, texels), 4, gfx::Format::A8R8G8B8));
}

TEST(ImageFile, ABmpWithBadOffsetsGivesNoColourKey) {
    EXPECT_EQ(agReadBmpKeyColour(PaletteBmp()), kRed);
    for (const std::size_t offsetByte : {13, 17}) {
        Bytes file = PaletteBmp();
        file[offsetByte] = 0xFF;
        EXPECT_FALSE(agReadBmpKeyColour(file));
    }
}

class Textures : public test::RendererTest {
protected:
    Textures() {
        agSetTexturePath(folder.Path().string() + "/");
        agSetRendererFlag(false);
        agSetTextureQuality(0);
    }

    TextureRecord* Load(const char* name, const Bytes& file, AgTextureTag tag = kPlainTextureTag, int levels = 4) {
        folder.Write(name, file);
        return agFindOrCreateTextureByName(name, std::nullopt, tag, levels);
    }

    TempDir folder;
};

TEST_F(Textures, AreFoundByFileNameAndSharedUnderThePathThatWorked) {
    folder.Write("wall.tga", Tga(3, {kRed, kGreen, kBlue}));
    TextureRecord* wall = agCreateTextureFromFile("D:\\art\\WALL.tga");
    EXPECT_THAT(TexelsOf(wall->texture), ElementsAre(kRed, kGreen, kBlue, 0));
    const std::string path = agGetTexturePath() + "wall.tga";
    EXPECT_EQ(wall->name, path);
    EXPECT_EQ(agCreateTextureFromFile(path), wall);
    EXPECT_NE(agCreateTextureFromFile(path, std::nullopt, kBumpTextureTag), wall);
    EXPECT_NE(agCreateTextureFromFile("D:\\art\\WALL.tga"), wall) << "no record holds the name as first asked";

    agReleaseTexture(wall);
    EXPECT_EQ(agTextureUseCount(wall), 1);
    agReleaseTexture(wall);
    EXPECT_EQ(agTextureUseCount(wall), 0);

    EXPECT_EQ(agStripDirectory("a/\x95\x5C.tga"), "\x95\x5C.tga") << "a second byte is no backslash";
    const std::string elsewhere = folder.Write("other/lone.tga", Tga(1, {kRed})).string();
    const TextureRecord* lone = agCreateTextureFromFile(elsewhere);
    EXPECT_FALSE(lone->texture);
    agSetRendererFlag(true);
    agLoadAllTextures();
    EXPECT_TRUE(lone->texture);
    EXPECT_EQ(agCreateTextureFromFile(elsewhere), lone) << "a file found under its name as given keeps that name";
}

TEST_F(Textures, MarkersInTheNameSteerTheLoader) {
    const Bytes file = Tga(2, {kBlack, 0xFF204060, kBlack, 0xFF204060});
    EXPECT_THAT(TexelsOf(Load("a.tga", file)->texture, 1), ElementsAre(0xFF102030));
    EXPECT_EQ(Load("a_nmip.tga", file)->texture->LevelCount(), 1);
    EXPECT_THAT(TexelsOf(Load("a_col_b.tga", file)->texture), ElementsAre(0, 0xFF204060, 0, 0xFF204060));
    EXPECT_THAT(TexelsOf(Load("a_alpha_s.tga", file)->texture), ElementsAre(0, 0x60204060, 0, 0x60204060));
    EXPECT_THAT(TexelsOf(Load("a_col_p.bmp", PaletteBmp())->texture),
                ElementsAre(0xFF0000, 0xFF0000, 0xFF0000, kGreen));

    agSetTextureQuality(1);
    EXPECT_EQ(Load("b.tga", file)->texture->FirstLevel(), 1);
    EXPECT_EQ(Load("b_nmip.tga", file)->texture->FirstLevel(), 0);

    agSettings().shaderLevel = kShaderLevelBasic;
    const TextureRecord* normals = Load("a_normalmap.tga", file, kBumpTextureTag);
    EXPECT_FALSE(normals->texture);
    agInvalidateDeviceObjects();
    agSettings().shaderLevel = kShaderLevelFull;
    agRestoreDeviceObjects();
    EXPECT_THAT(TexelsOf(normals->texture), ElementsAre(kBlack, 0xFF204060, kBlack, 0xFF204060));
}

TEST_F(Textures, AHeightImageBecomesANormalMap) {
    // A rise of 13/255 against a flatness of 0.05 leans the normal a little over 45 degrees to the left.
    const TextureRecord* bump = Load("h.tga", Tga(2, {0x80000000, 0xFF00000D}), kBumpTextureTag);
    EXPECT_THAT(TexelsOf(bump->texture), ElementsAre(0x802580D8, 0xFF8080FF));
    EXPECT_THAT(TexelsOf(bump->heightTexture), ElementsAre(0x80000000, 0xFF00000D));
}

TEST_F(Textures, FormatsFollowTheDeviceAndTheTag) {
    const TextureRecord* indexed = Load("p.bmp", PaletteBmp(), kPaletteTextureTag);
    EXPECT_EQ(indexed->palette->at(TexelsOf<std::uint8_t>(indexed->texture).at(3)), kGreen);

    agDeviceCapabilityFlags().supportsA8R8G8B8 = false;
    EXPECT_THAT(TexelsOf<std::uint16_t>(Load("wall_col_p.bmp", PaletteBmp())->texture), ElementsAre(0, 0, 0, 0x83E0));
    EXPECT_EQ(Load("tree_alpha_.bmp", PaletteBmp())->texture->GetFormat(), gfx::Format::A4R4G4B4);
}

TEST_F(Textures, ImagesInMemoryAreSharedOnlyThroughTheirOwnCopiesAndSurviveTheDevice) {
    folder.Write("mask.tga", Tga(1, {0xFF400000}));
    const Bytes green = Tga(1, {kGreen});
    const TextureRecord* leaf =
        agFindOrCreateTextureDefault({.data = green, .alphaData = Tga(1, {0xFF800000}), .alphaName = "mask.tga"});
    EXPECT_THAT(TexelsOf(leaf->texture), ElementsAre(0x4000FF00)) << "alpha comes from the file of that name";
    EXPECT_TRUE(leaf->alphaNameResolved);

    EXPECT_NE(agFindOrCreateTextureDefault({.data = green, .alphaData = leaf->alphaData}), leaf);
    EXPECT_NE(agFindOrCreateTextureDefault({.data = leaf->data}), leaf);
    EXPECT_EQ(agFindOrCreateTextureDefault({.data = leaf->data, .alphaData = leaf->alphaData}), leaf);
    EXPECT_EQ(agTextureUseCount(leaf), 2);

    const TextureRecord* named = agCreateTextureFromFile("mask.tga");
    const TextureRecord* empty = agFindOrCreateTextureDefault({});
    EXPECT_TRUE(empty != named && !empty->texture) << "no bytes are not the bytes of a file texture";

    agDeleteDeviceObjects();
    EXPECT_FALSE(leaf->texture);
    agInitDeviceObjects(device, device.GetCapabilities());
    EXPECT_THAT(TexelsOf(leaf->texture), ElementsAre(0x4000FF00));
}

TEST_F(Textures, AModelLoadsAlphaPartnersAndPassesOverBareLayers) {
    folder.Write("leaf.tga", Tga(1, {kGreen}));
    folder.Write("mask.tga", Tga(1, {0xFF400000}));
    content::ModelBuilder tree;
    const int leaf = tree.AddTexture("leaf.tga");
    const int mask = tree.AddTexture("mask.tga");
    tree.AddMaterial({.layers = {{.texture = leaf}, {}, {}, {.kind = AgLayerKind::Alpha, .texture = mask}}});
    AgMeshSet* meshSet = agCreateRenderObject5(tree.Write());

    const std::span handles = meshSet->textures.Handles();
    EXPECT_THAT(TexelsOf(agGetTextureHandle(handles[leaf])), ElementsAre(0x4000FF00));
    EXPECT_FALSE(handles[mask]);
    EXPECT_EQ(meshSet->image->materials[0].layers.size(), 3u);

    agImageMan_Clear();
    EXPECT_FALSE(agGetTextureHandle(handles[leaf]));
    agReloadMeshSetTextures(meshSet);
    EXPECT_TRUE(agGetTextureHandle(meshSet->textures.Handles()[leaf]));

    agInvalidateDeviceObjects();
    agRestoreDeviceObjects();
    EXPECT_EQ(meshSet->image->materials[0].layers.size(), 3u) << "only the first load takes a bare layer away";
    EXPECT_THAT(TexelsOf(agGetTextureHandle(meshSet->textures.Handles()[leaf])), ElementsAre(0x4000FF00));
}

TEST_F(Textures, AModelsHeightImageFollowsTheShaderLevel) {
    folder.Write("h.tga", Tga(1, {kBlack}));
    content::ModelBuilder rock;
    rock.AddMaterial({.layers = {{.kind = AgLayerKind::Bump, .texture = rock.AddTexture("h.tga")}}});
    agSettings().shaderLevel = kShaderLevelBasic;
    const AgMeshSet* meshSet = agCreateRenderObject5(rock.Write());
    EXPECT_THAT(TexelsOf(meshSet->textures.Handles()[0]->texture), ElementsAre(kBlack));

    agInvalidateDeviceObjects();
    agSettings().shaderLevel = kShaderLevelFull;
    agRestoreDeviceObjects();
    EXPECT_THAT(TexelsOf(meshSet->textures.Handles()[0]->texture), ElementsAre(0xFF8080FF));
}

TEST_F(Textures, AnimationFramesAreChainedSharedAndReleasedInTheOrderTheyWereMade) {
    const Pixels colours = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) folder.Write("f" + std::to_string(i) + ".tga", Tga(1, {colours[i]}));
    TextureRecord* middle = agFindOrCreateTextureByName("f1.tga", "", kPlainTextureTag, 1);
    const TextureRecord* bystander = Load("w.tga", Tga(1, {kWhite}));

    // Named by the path at which the middle frame was found, the model shares it.
    content::ModelBuilder fire;
    const auto frames = [&](const std::string& prefix) {
        return fire.AddTexture({.kind = AgTextureKind::Animated, .prefix = prefix, .suffix = ".tga", .frameCount = 3});
    };
    fire.AddMaterial({1, 1, 1}, frames(agGetTexturePath() + "f"));
    AgMeshSet* one = agCreateRenderObject5(fire.Write());
    AgMeshSet* two = agCreateRenderObject5(fire.Write());
    agDestroyRenderObject5(one);

    TextureRecord* first = two->textures.Handles()[0];
    for (int i = 0; i < 3; ++i) EXPECT_THAT(TexelsOf(agGetTextureAt(first, i)), ElementsAre(colours[i]));
    EXPECT_FALSE(agGetTextureAt(first, 3));
    EXPECT_EQ(first->nextFrame, middle);

    // The middle frame was made long before the other two, so a release of three takes the two and stops at the
    // newest record.
    const TextureRecord* last = middle->nextFrame;
    agReleaseTexture(first, 3);
    EXPECT_THAT((std::array{agTextureUseCount(first), agTextureUseCount(middle), agTextureUseCount(last),
                            agTextureUseCount(bystander)}),
                ElementsAre(0, 2, 0, 1));
    EXPECT_TRUE(!middle->prevFrame && !middle->nextFrame);

    // Frames made one after another all go, and the records made before them stay.
    for (int i = 0; i < 3; ++i) folder.Write("g" + std::to_string(i) + ".tga", Tga(1, {colours[i]}));
    fire.AddMaterial({1, 1, 1}, frames("g"));
    TextureRecord* smoke = agCreateRenderObject5(fire.Write())->textures.Handles()[1];
    const std::array records{smoke, smoke->nextFrame, smoke->nextFrame->nextFrame};
    agReleaseTexture(smoke, 3);
    for (const TextureRecord* record : records) EXPECT_EQ(agTextureUseCount(record), 0);
    EXPECT_THAT((std::array{agTextureUseCount(middle), agTextureUseCount(bystander)}), ElementsAre(3, 1));
}

}  // namespace
