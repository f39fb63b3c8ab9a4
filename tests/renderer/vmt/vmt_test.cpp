#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>
#include <set>

#include "content/formats/vmt/vmt_writer.h"
#include "core/util/byte_writer.h"
#include "renderer/core/renderer_state.h"
#include "renderer/vmt/frame_pixels.h"
#include "renderer/vmt/vmt_resource.h"
#include "support/counting_hooks.h"
#include "support/gfx/offscreen_device.h"
#include "support/gfx/pictures.h"

namespace {

using content::VmtFile;
using content::WriteVmt;
using test::PixelIs;
using testing::ElementsAre;
using vmt_file::PixelType;
using vmt_file::Storage;

/// Notes the frame numbers of each batch that it is given.
struct BatchLog : ImageResource {
    explicit BatchLog(std::uint32_t id) : typeId(id) {}
    std::uint32_t TypeId() const override { return typeId; }
    bool Select(ImageHandle) override { return true; }
    bool DrawQuads(std::span<const ImageQuad> quads) override {
        batches.emplace_back();
        for (const ImageQuad& quad : quads) batches.back().push_back(quad.frame);
        return true;
    }

    std::uint32_t typeId;
    std::vector<std::vector<std::uint32_t>> batches;
};

TEST(ResourceLink, DeliversRunsOfOneTypeInBatchesOfAtMostSixteen) {
    for (const bool copyMode : {false, true}) {
        BatchLog a(1), b(2), surplus(3);
        ResourceConnect link(2, copyMode);
        ASSERT_TRUE(link.Register(a) && link.Register(b));
        EXPECT_FALSE(link.Register(surplus));

        link.Link(std::vector<ImageQuad>(20, {.typeId = 2}));
        EXPECT_THAT(b.batches, ElementsAre(testing::SizeIs(16), testing::SizeIs(4)));

        link.Link(
            std::vector<ImageQuad>{{0, 1}, {1, 1}, {.frame = 2, .typeId = 1, .hidden = true}, {3, 1}, {4, 3}, {5, 1}});
        using Batches = decltype(a.batches);
        EXPECT_EQ(a.batches, (copyMode ? Batches{{0, 1, 3}, {5}} : Batches{{0, 1}, {3}, {5}}));
    }
}

/// Colour n is the bytes n, 1, 2, 64.
Bytes CountingPalette(int colours) {
    ByteWriter out;
    for (int i = 0; i < colours; ++i) out.U32(0x40020100 | i);
    return out.Finish();
}

/// The texels that a frame of `file` leaves in a blank texture.
std::vector<gfx::Argb> Convert(const VmtFile& file, int width, int height) {
    const Bytes bytes = WriteVmt(file);
    const VmtImage image = ReadVmtImage(bytes).value();
    const gfx::TexturePtr texture = gfx::Texture::Create(width, height, 1, gfx::Format::A8R8G8B8);
    const ImageFrameDesc& frame = image.frames.back();
    (image.sheet ? FramePixels::InSheet(frame, image.frames[0], *image.sheet) : FramePixels::Of(frame))
        .CopyTo(*texture);
    const gfx::ReadLock lock = texture->Read();
    return {lock.As<gfx::Argb>().begin(), lock.As<gfx::Argb>().end()};
}

TEST(VmtFile, ReadsBytesLaidOutByHand) {
    ByteWriter out;
    const auto put = [&](std::size_t offset, std::initializer_list<std::uint32_t> words) {
        for (const std::uint32_t word : words) out.WriteAt(std::exchange(offset, offset + 4), word);
    };
    put(0x08, {8, 0, 0xBAD, 3, 0xBAD, 2, 0xBAD, 0, 0, 0});
    put(0x30 + 40, {0, 0, 5, 6, 7, 0, 0, 1, 1});
    put(0x30 + 80, {0, 1});
    put(0xB0, {0, 2, 2, 1, 0xBAD, 8});
    put(0xB0 + 36, {0, 1, 1, 1, 0xBAD, 3});
    out.PadTo(0x183);

    const VmtImage image = ReadVmtImage(out.View()).value();
    ASSERT_EQ(image.frames.size(), 3u);
    EXPECT_EQ(image.frames[0].pixels.data() - out.View().data(), 0x100);
    EXPECT_EQ(image.frames[2].pixels.data() - out.View().data(), 0x180);
    const ImageFrameDesc& second = image.frames[1];
    EXPECT_EQ(std::tuple(second.width, second.rectWidth, second.rectX, second.rectY), std::tuple(1, 2, 6, 7));
    EXPECT_TRUE(second.palette.empty());
    EXPECT_TRUE(second.format.reversed) << "in version 8, the last entry's 24-bit type reverses every frame";
}

TEST(VmtFile, ConvertsEachPixelFormat) {
    const struct {
        PixelType type;
        Storage storage;
        Bytes pixels;
        std::vector<gfx::Argb> expected;
        PixelType paletteType = PixelType::Bgra32;
    } cases[] = {
        {PixelType::Bgr24, Storage::Plain, {1, 2, 3, 4, 5, 6}, {0xFF030201, 0xFF060504}},
        {PixelType::Bgra32, Storage::Plain, {1, 2, 3, 4, 5, 6, 7, 8}, {0x04030201, 0x08070605}},
        {PixelType::Bgr16, Storage::Plain, {0xFF, 0x7F, 0x1F, 0x02}, {0xFFFFFFFF, 0xFF0084FF}},
        {PixelType::Indexed4, Storage::Plain, {0x3A}, {0x40020103, 0x4002010A}},
        {PixelType::Indexed8, Storage::Plain, {3, 200}, {0x40030102, 0x40C80102}, PixelType::Rgba32},
        {PixelType::Rgb24, Storage::Reversed, {1, 2, 3, 4, 5, 6}, {0xFF010203, 0xFF040506}},
        {PixelType::Rgba32, Storage::Reversed, {1, 2, 3, 4, 5, 6, 7, 8}, {0x04010203, 0x08050607}},
        {PixelType::Rgb16, Storage::Reversed, {0x1F, 0, 0, 0x7C}, {0xFFFF0000, 0xFF0000FF}},
        {PixelType::ReversedIndexed8, Storage::Plain, {40, 24}, {0x7F300102, 0x7F180102}},
        {PixelType::Indexed8, Storage::Tiled, {3, 4}, {0x40030102, 0x40040102}},
        {PixelType::Rgba32, Storage::Plain, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0}},
        {PixelType::Rgb24, Storage::Tiled, {1, 2, 3, 4, 5, 6}, {0, 0}},
    };
    for (const auto& format : cases) {
        const VmtFile file{.entries = {{.palette = 0}},
                           .surfaces = {{format.storage, format.type, 2, 1, format.pixels}},
                           .palettes = {{format.paletteType, CountingPalette(256)}}};
        EXPECT_EQ(Convert(file, 2, 1), format.expected) << "case " << &format - cases;
    }
}

TEST(VmtFile, UntilesASheetAndConvertsOnlyTheFramesRectangle) {
    ByteWriter pixels;
    for (std::uint32_t i = 0; i < 8 * 16; ++i) pixels.U32(i);
    const VmtFile file{.sheet = true,
                       .entries = {{.rectX = 3, .rectY = 7, .rectWidth = 2, .rectHeight = 2}},
                       .surfaces = {{Storage::Tiled, PixelType::Bgra32, 8, 16, pixels.Finish()}}};

    // A tile holds 4 x 8 of these pixels, and the rectangle takes one corner from each of the four tiles.
    std::vector<gfx::Argb> expected(8 * 16);
    expected[7 * 8 + 3] = 31;
    expected[7 * 8 + 4] = 32 + 28;
    expected[8 * 8 + 3] = 64 + 3;
    expected[8 * 8 + 4] = 96;
    EXPECT_EQ(Convert(file, 8, 16), expected);
}

TEST(VmtFile, RefusesWhatDoesNotFit) {
    const VmtFile good{.entries = {{.palette = 0, .rectWidth = 2, .rectHeight = 2}},
                       .surfaces = {{Storage::Plain, PixelType::Indexed8, 2, 2, {0, 1, 2, 3}}},
                       .palettes = {{PixelType::Bgra32, CountingPalette(4)}}};
    const Bytes bytes = WriteVmt(good);
    ASSERT_TRUE(ReadVmtImage(bytes));
    for (std::size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(ReadVmtImage(ByteSpan(bytes).first(size))) << size;

    const std::function<void(VmtFile&)> damages[] = {
        [](VmtFile& file) { file.entries[0].surface = 1; },
        [](VmtFile& file) { file.entries[0].height = 3; },
        [](VmtFile& file) { file.entries[0].width = 0x80000000; },
        [](VmtFile& file) { file.surfaces[0].pixels[3] = 4; },
        [](VmtFile& file) { file.surfaces[0].storage = Storage::Tiled; },
        [](VmtFile& file) { file.sheet = true, file.entries[0].rectX = 1; },
        [](VmtFile& file) { file.sheet = true, file.surfaces[0].pixels.pop_back(); },
    };
    for (const auto& damage : damages) {
        VmtFile file = good;
        damage(file);
        EXPECT_FALSE(ReadVmtImage(WriteVmt(file))) << "case " << &damage - damages;
    }
}

class VmtDrawing : public testing::Test {
protected:
    VmtDrawing() {
        agState().device = &*device;
        renderer.Init(4);
        resource.Init(300);
        resource.Connect(&renderer);
    }
    ~VmtDrawing() override { agState().device = nullptr; }

    ImageHandle Load(const VmtFile& file) { return resource.Load(files.emplace_back(WriteVmt(file))); }

    static ImageQuad QuadAt(float x, float y, float width, float height, gfx::Color colour = {1, 1, 1, 1}) {
        return {.corners = {{{x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}}},
                .texels = {{{0, 0}, {width, 0}, {width, height}, {0, height}}},
                .colour = colour};
    }

    gfx::Image Draw(ImageHandle image, const std::vector<ImageQuad>& quads, gfx::Argb background) {
        device->BeginScene();
        device->Clear({.color = background, .depth = 1.0f});
        renderer.BeginDraw();
        resource.Select(image);
        EXPECT_TRUE(resource.DrawQuads(quads));
        device->EndScene();
        return device.ReadBack();
    }

    test::OffscreenDevice device{128, 64};
    std::vector<Bytes> files;
    AshgroveRenderer renderer;
    VmtResource resource;
};

TEST_F(VmtDrawing, AFrameLandsTexelForPixelFromAPaddedTexture) {
    std::vector<gfx::Argb> pixels(100 * 30);
    std::ranges::generate(pixels, [random = std::mt19937(3)]() mutable { return 0xFF000000 | random(); });
    VmtFile file;
    file.AddPicture(100, 30, pixels);
    const ImageHandle image = Load(file);

    const gfx::Image picture = Draw(image, {QuadAt(7, 9, 100, 30)}, 0);
    for (int i = 0; i < 100 * 30; ++i) ASSERT_TRUE(PixelIs(picture, 7 + i % 100, 9 + i / 100, pixels[i] & 0xFFFFFF, 0));
    EXPECT_EQ(test::CountPixels(picture, 0, 0), 128 * 64 - 100 * 30);
    EXPECT_EQ(std::pair(renderer.GetFrameTextureWidth(0), renderer.GetFrameTextureHeight(0)), std::pair(128, 32));
}

TEST_F(VmtDrawing, BlendsBrightensAndSkipsQuadByQuad) {
    VmtFile file;
    file.AddPicture(1, 1, std::array{0xFF808080});
    std::vector<ImageQuad> quads{QuadAt(0, 0, 1, 1, {1.5f, 0.5f, 0, 1}), QuadAt(1, 0, 1, 1, {1, 1, 1, 0.5f}),
                                 QuadAt(2, 0, 1, 1, {1.5f, 1, 0, 0.5f}), QuadAt(3, 0, 1, 1), QuadAt(4, 0, 1, 1)};
    quads[2].blend = QuadBlend::Additive;
    quads[3].blend = QuadBlend::Darken;
    quads[4].frame = 1;

    const gfx::Image picture = Draw(Load(file), quads, 0x404040);
    const gfx::Argb expected[] = {0xC04000, 0x606060, 0x808040, 0x202020, 0x404040};
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(PixelIs(picture, x, 0, expected[x], 2));
}

TEST_F(VmtDrawing, ASheetSurvivesTheTableGrowingAndItsTextureBeingMadeAgain) {
    VmtFile sheet;
    sheet.AddPicture(2, 1, std::array{0xFFFF0000, 0xFF00FF00});
    sheet.sheet = true;
    sheet.entries = {{.rectWidth = 1, .rectHeight = 1}, {.rectX = 1, .rectWidth = 1, .rectHeight = 1}};
    const ImageHandle first = Load(sheet);
    ImageHandle last = kNoImage;
    for (int i = 1; i < 300; ++i) last = Load(sheet);
    EXPECT_EQ(Load(sheet), kNoImage);

    renderer.ReleaseTextures();
    renderer.RestoreTextures();
    EXPECT_TRUE(resource.ReloadAll());
    for (const ImageHandle image : {first, last})
        EXPECT_TRUE(PixelIs(Draw(image, {QuadAt(0, 0, 2, 1)}, 0), 1, 0, 0x00FF00));

    const TextureItemHandle item = resource.GetItemHandle(first);
    EXPECT_EQ(renderer.GetFrameCount(resource.GetSetHandle(), item), 2u);
    EXPECT_EQ(renderer.GetFrameCount(TextureSetHandle{0x12340005}, item), 0u);
    EXPECT_EQ(resource.Unload(first).data(), files[0].data());
    EXPECT_EQ(renderer.GetFrameCount(resource.GetSetHandle(), item), 0u);
    EXPECT_EQ(Load(sheet), first);
}

TEST(VmtMemory, TheRendererTheImagesAndTheLinkKeepTheirTablesInTheHooksMemory) {
    test::OffscreenDevice device{16, 16};
    agState().device = &*device;
    VmtFile sheet;
    sheet.AddPicture(2, 1, std::array{0xFFFF0000, 0xFF00FF00});
    sheet.sheet = true;
    sheet.entries = {{.rectWidth = 1, .rectHeight = 1}, {.rectX = 1, .rectWidth = 1, .rectHeight = 1}};
    const Bytes file = WriteVmt(sheet);
    {
        const CountingHooks hooks;
        {
            AshgroveRenderer renderer;
            VmtResource resource;
            renderer.Init(4);
            ASSERT_TRUE(resource.Init(300) && resource.Connect(&renderer));
            const ImageHandle image = resource.Load(file);
            ASSERT_NE(image, kNoImage);
            EXPECT_TRUE(hooks.Holds(resource.GetImage(image), sizeof(VmtImage)));
            EXPECT_TRUE(hooks.Holds(resource.GetImage(image)->frames.data(), 2 * sizeof(ImageFrameDesc)));
            EXPECT_THAT(hooks.Sizes(), testing::AllOf(testing::Contains(AshgroveRenderer::kFirstItemCapacity *
                                                                        sizeof(std::unique_ptr<TextureItem>)),
                                                      testing::Contains(sizeof(TextureItem))));

            ASSERT_TRUE(ResourceConnect_Init(5, false));
            EXPECT_TRUE(hooks.Holds(ResourceConnect_Get(), sizeof(ResourceConnect)));
            EXPECT_THAT(hooks.Sizes(), testing::Contains(5 * sizeof(ImageResource*)));
            ResourceConnect_Term();
            resource.Disconnect();
        }
        EXPECT_EQ(CountingHooks::LiveCount(), 0u) << "every block went back through the free hook";
    }
    agState().device = nullptr;
}

}  // namespace
