#include <gmock/gmock.h>

#include "core/app/frame_textures.h"
#include "core/util/byte_writer.h"
#include "renderer/textures/texture_loader.h"
#include "support/renderer/renderer_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing::ElementsAre;

constexpr int kEdge = 16;  // Room for five mip levels.

Bytes Tga(gfx::Argb colour) {
    ByteWriter out;
    out.U16(0);
    out.U8(2);
    out.PadTo(12);
    out.U16(kEdge);
    out.U16(kEdge);
    out.U8(32);
    out.U8(0x20);
    out.WriteArray(std::vector<gfx::Argb>(kEdge * kEdge, colour));
    return out.Finish();
}

gfx::Argb FirstTexel(const TextureRecord* record) {
    return record->texture->Read(0).As<gfx::Argb>().front();
}

class FrameTextures : public test::RendererTest {
protected:
    FrameTextures() {
        installation.Enter("run");
        agSetTexturePath(kTextureDirectory);
        for (const auto& [name, colour] :
             {std::pair{"leaf.tga", 0xFF00FF00}, {"bark_nmip.tga", 0xFF804020}, {"mask.tga", 0xFF400000}}) {
            installation.Write(std::string("data/media/texture/") + name, Tga(colour));
        }
        leaf = tree.AddTexture("C:\\art\\leaf.tga");
        bark = tree.AddTexture("bark_nmip.tga");
        const int mask = tree.AddTexture("mask.tga");
        tree.AddMaterial(
            {.layers = {{.texture = leaf}, {}, {.texture = bark}, {}, {.kind = AgLayerKind::Alpha, .texture = mask}}});
    }

    static std::vector<std::int32_t> LayerTextures(const AgMeshSet* set) {
        std::vector<std::int32_t> textures;
        for (const AgMaterialLayer& layer : set->image->materials[0].layers) textures.push_back(layer.texture);
        return textures;
    }

    TempDir installation;
    content::ModelBuilder tree;
    int leaf = 0, bark = 0;
};

TEST_F(FrameTextures, ADeviceGivesAModelPairsOfOneLevelAndAStageLoadGivesItFourUnlessTheNameSaysNone) {
    // Built while there is no device, the model gets its textures only when one comes.
    agDeleteDeviceObjects();
    AgMeshSet* set = agCreateRenderObject5(tree.Write());
    EXPECT_FALSE(set->textures.Loaded());
    agInitDeviceObjects(device, device.GetCapabilities());
    RebuildAllModelTextures();

    EXPECT_THAT(LayerTextures(set), ElementsAre(leaf, bark, 2)) << "every layer without a texture is gone";
    const TextureRecord* pair = set->textures.Handles()[leaf];
    EXPECT_EQ(std::tuple(pair->texture->LevelCount(), pair->data.size(), pair->alphaData.size()),
              std::tuple(1, Tga(0).size(), Tga(0).size()));
    EXPECT_EQ(FirstTexel(pair), 0x4000FF00u);
    EXPECT_EQ(set->textures.Handles()[bark]->texture->LevelCount(), 1);

    // Built with a device, a model loses only the first of them.
    EXPECT_THAT(LayerTextures(agCreateRenderObject5(tree.Write())), ElementsAre(leaf, bark, -1, 2));

    // Taking down a stage frees the copies of the files, and the textures stay.
    ReleaseTextureSet(set);
    ASSERT_TRUE(set->textures.Loaded());
    EXPECT_EQ(set->textures.Handles()[leaf], pair);
    EXPECT_EQ(std::tuple(pair->data.size(), pair->alphaData.size(), agTextureUseCount(pair)), std::tuple(0u, 0u, 1));
    EXPECT_EQ(FirstTexel(pair), 0x4000FF00u);

    LoadTextureSet(set);
    const TextureRecord* loaded = set->textures.Handles()[leaf];
    EXPECT_EQ(loaded->name, "../data/media/texture/leaf.tga");
    EXPECT_EQ(std::tuple(loaded->texture->LevelCount(), FirstTexel(loaded)), std::tuple(4, 0x4000FF00u));
    EXPECT_EQ(set->textures.Handles()[bark]->texture->LevelCount(), 1);
    EXPECT_EQ(agTextureUseCount(pair), 0);
}

}  // namespace
