#include <thread>

#include "platform/gfx/quad_test.h"
#include "support/wait.h"

namespace gfx {
namespace {

using DeviceTest = QuadTest;
using test::CountPixels;
using test::PixelIs;

TEST(DeviceCreation, SaysWhyItFailsWithoutOpenGl) {
    struct DeadSurface final : platform::GlSurface {
        bool MakeCurrent() override { return false; }
        void SwapBuffers() override {}
        platform::Extent Size() const override { return {}; }
        unsigned DefaultFramebuffer() const override { return 0; }
    } surface;
    std::string error;
    EXPECT_EQ(Device::Create(surface, 8, 8, error), nullptr);
    EXPECT_NE(error.find("OpenGL 3.3"), std::string::npos);
}

TEST(DeviceCreation, LeavesResourcesAndProgramsUsableByTheNextDevice) {
    const TexturePtr texture = Texture::Create(1, 1, 1, Format::A8R8G8B8);
    texture->Lock().As<Argb>()[0] = 0xFF102030;
    PixelProgramPtr program;
    std::unique_ptr<Fence> fence;
    for (int round = 0; round < 2; ++round) {
        const test::OffscreenDevice device(4, 4);
        if (!program)
            program = device->CreatePixelProgram({"double", {"vec4 Main() { return 2.0 * Sample0(vec2(0.5)); }"}});
        device->SetPixelProgram(program);
        device->SetTexture(0, texture);
        device->SetVertexFormat(vertex::kScreenPosition);
        device->DrawVertices(Primitive::TriangleList,
                             std::array<Float4, 3>{{{-1, -1, 0, 1}, {20, -1, 0, 1}, {-1, 20, 0, 1}}});
        EXPECT_EQ(CountPixels(device.ReadBack(), 0x204060), 16);
        fence = device->InsertFence();
        EXPECT_TRUE(WaitUntil([&] { return fence->Poll() == FenceStatus::Reached; }));
    }
    EXPECT_EQ(fence->Poll(), FenceStatus::Failed);
}

TEST_F(DeviceTest, DrawsATextureTexelForPixelAndUprightAllTheWayToTheScreen) {
    std::vector<Argb> texels(kSize * kSize);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000 | static_cast<Argb>(i * 2654435761u >> 8);
    const auto expectTexels = [&](const Image& image, const char* where) {
        int wrong = 0;
        for (int i = 0; i < kSize * kSize; ++i) wrong += !PixelIs(image, i % kSize, i / kSize, texels[i], 0);
        EXPECT_EQ(wrong, 0) << where;
    };

    for (const Filter filter : {Filter::Point, Filter::Linear}) {
        state.samplers[0].SetFilter(filter);
        const TexturePtr target = Texture::CreateTarget(kSize, kSize, Format::A8R8G8B8);
        device.SetRenderTarget(target);
        device.SetTexture(0, MakeTexture(kSize, texels));
        Cover();
        expectTexels(device.ReadPixels(target), "target");

        device.SetRenderTarget(device.BackBuffer());
        device.SetTexture(0, target);
        Cover();
        expectTexels(ReadBack(), "back buffer");
        device.Present();
        expectTexels(offscreen.Shown(), "screen");
        ClearTo(0);
    }
}

TEST_F(DeviceTest, GivesPixelsOnAnEdgeToTheShapeBelowAndRightOfIt) {
    const ScreenVertex corners[] = {
        {2, 3, 0, 1, kWhite, 0, 0}, {4, 3, 0, 1, kWhite, 1, 0}, {4, 5, 0, 1, kWhite, 1, 1}, {2, 5, 0, 1, kWhite, 0, 1}};
    device.SetTexture(0, MakeTexture(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, kWhite}));
    UseScreenVertices();
    device.DrawVertices(Primitive::TriangleFan, corners);
    const Image image = ReadBack();
    EXPECT_EQ(CountPixels(image, 0), kSize * kSize - 4);
    EXPECT_TRUE(PixelIs(image, 2, 3, 0xFF0000));
    EXPECT_TRUE(PixelIs(image, 3, 4, 0xFFFFFF));
}

TEST_F(DeviceTest, DrawsPointsOfTheSetSizeAndLines) {
    UseScreenVertices();
    state.pointSize = 2;
    device.DrawVertices(Primitive::PointList, std::array{ScreenVertex{10.5f, 10.5f, 0, 1, 0xFFFF0000}});
    device.DrawVertices(Primitive::LineList,
                        std::array{ScreenVertex{5, 20, 0, 1, 0xFF00FF00}, ScreenVertex{15, 20, 0, 1, 0xFF00FF00}});
    const Image image = ReadBack();
    EXPECT_EQ(CountPixels(image, 0xFF0000), 4);
    EXPECT_EQ(CountPixels(image, 0x00FF00), 10);
    EXPECT_TRUE(PixelIs(image, 10, 20, 0x00FF00));
}

TEST_F(DeviceTest, CullsByTheWindingSeenOnTheScreen) {
    for (const auto& [cull, expected] :
         {std::pair{Cull::None, kWhite}, {Cull::CounterClockwise, kWhite}, {Cull::Clockwise, 0u}}) {
        ClearTo(0);
        state.cull = cull;
        Cover();
        EXPECT_TRUE(CentreIs(expected)) << static_cast<int>(cull);
    }
}

TEST_F(DeviceTest, TestsScreenVerticesAtTheirDepthAndClipsThoseOutOfRange) {
    Cover(0xFF0000FF, 0.4f);
    EXPECT_NEAR(device.ReadPixels(device.BackBufferDepth()).At(1, 1).r, 0.4f, 1e-6f);
    Cover(0xFFFF0000, 0.41f);
    EXPECT_TRUE(CentreIs(0x0000FF));
    state.depth = {.write = false, .compare = Compare::GreaterEqual};
    Cover(0xFF00FF00, 0.41f);
    Cover(0xFFFF0000, 1.01f);
    EXPECT_TRUE(CentreIs(0x00FF00));
}

TEST_F(DeviceTest, KeepsDrawsAndClearsInsideTheViewportAndTheScissor) {
    device.SetViewport({8, 4, 20, 10});
    ClearTo(0xFF0000FF);
    state.scissor = {true, {0, 0, 10, 6}};
    Cover();
    const Image image = ReadBack();
    EXPECT_EQ(CountPixels(image, 0x0000FF), 200 - 4);
    EXPECT_EQ(CountPixels(image, kWhite), 4);
    EXPECT_TRUE(PixelIs(image, 8, 4, kWhite));
    EXPECT_TRUE(PixelIs(image, 27, 13, 0x0000FF));
}

TEST_F(DeviceTest, CountsInTheStencilAndClearsPastTheWriteMasks) {
    state.depth.test = false;
    state.stencil = {.enabled = true, .pass = StencilOp::Decrement};
    DrawRect({0, 0, 20, 10}, 0);
    state.stencil.pass = StencilOp::Increment;
    DrawRect({0, 0, 5, 10}, 0);
    state.stencil = {.enabled = true, .compare = Compare::NotEqual, .writeMask = 0};
    state.depth = {.write = false};
    Cover();
    EXPECT_EQ(CountPixels(ReadBack(), kWhite), 150);

    device.Clear({.color = 0, .depth = 0.75f, .stencil = 0});
    Cover();
    EXPECT_EQ(CountPixels(ReadBack(), kWhite), 0);
    EXPECT_NEAR(device.ReadPixels(device.BackBufferDepth()).At(0, 0).r, 0.75f, 1e-6f);
}

TEST_F(DeviceTest, LendsTheTopLeftOfALargerDepthTargetToASmallColourTarget) {
    DrawRect({0, 0, 4, 2}, kWhite, 0.1f);
    const TexturePtr small = Texture::CreateTarget(8, 8, Format::A16B16G16R16F);
    device.Fill(small, 0xFF0000FF);
    device.SetRenderTarget(small);
    EXPECT_EQ(device.GetViewport(), (Viewport{0, 0, 8, 8}));
    Cover();
    const Image image = device.ReadPixels(small);
    EXPECT_EQ(CountPixels(image, 0x0000FF), 8);
    EXPECT_TRUE(PixelIs(image, 3, 1, 0x0000FF));
}

TEST_F(DeviceTest, DrawsFromBuffersAndRefusesToReadPastThem) {
    const ScreenVertex vertices[] = {{}, {-1, -1, 0, 1, kWhite}, {200, -1, 0, 1, kWhite}, {-1, 200, 0, 1, kWhite}};
    const std::uint16_t indices[] = {9, 0, 1, 2, 3};
    const BufferPtr buffer = Buffer::Create(std::as_bytes(std::span(vertices)));
    UseScreenVertices();
    device.SetStream(0, buffer, 0, sizeof(ScreenVertex));
    device.SetIndices(Buffer::Create(std::as_bytes(std::span(indices))));

    device.Draw(Primitive::TriangleList, 2, 1);
    device.DrawIndexed(Primitive::TriangleList, 1, 0, 1);
    device.DrawIndexed(Primitive::TriangleList, 1, 2, 1);
    device.DrawIndexed(Primitive::TriangleList, 0, 3, 1);
    EXPECT_EQ(device.GetStatistics().draws, 0u);

    device.DrawIndexed(Primitive::TriangleList, 1, 1, 1);
    EXPECT_TRUE(CentreIs(kWhite));
    for (const WriteLock lock = buffer->Lock(); ScreenVertex & corner : lock.As<ScreenVertex>())
        corner.color = 0xFF00FF00;
    device.Draw(Primitive::TriangleList, 1, 1);
    EXPECT_TRUE(CentreIs(0x00FF00));
}

TEST_F(DeviceTest, RefusesStreamedIndicesPastTheVerticesWhereverTheyStand) {
    const ScreenVertex vertices[] = {{-1, -1, 0, 1, kWhite}, {200, -1, 0, 1, kWhite}, {-1, 200, 0, 1, kWhite}};
    std::vector<std::uint16_t> indices(51);
    std::ranges::copy(std::array<std::uint16_t, 3>{0, 1, 2}, indices.end() - 3);
    UseScreenVertices();
    const struct {
        std::size_t at;
        std::uint16_t index;
    } wrongs[] = {{0, 3}, {15, 0x7FFF}, {16, 0x8000}, {37, 0xFFFF}, {50, 3}};
    for (const auto& [at, index] : wrongs) {
        std::vector<std::uint16_t> wrong = indices;
        wrong[at] = index;
        device.DrawVertices(Primitive::TriangleList, vertices, wrong);
        EXPECT_EQ(device.GetStatistics().draws, 0u) << "index " << index << " at " << at;
    }
    device.DrawVertices(Primitive::TriangleList, vertices, indices);
    EXPECT_TRUE(CentreIs(kWhite));
}

TEST_F(DeviceTest, KeepsLargeStreamedDrawsWholeAndInOrderAcrossFlushes) {
    // Each draw streams most of a megabyte, so that every later one starts the stream again from its front;
    // a small draw follows each. Only the last triangle of a large draw covers anything.
    std::vector<ScreenVertex> vertices(30000);
    const ScreenVertex corner{.x = -1, .y = -1, .z = 0, .rhw = 1};
    UseScreenVertices();
    for (const Argb color : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
        std::fill(vertices.end() - 3, vertices.end(), corner);
        vertices.end()[-2].x = vertices.end()[-1].y = 200;
        for (ScreenVertex& vertex : std::span(vertices).last(3)) vertex.color = color;
        device.DrawVertices(Primitive::TriangleList, vertices);
        device.Flush();
        EXPECT_TRUE(CentreIs(color & 0xFFFFFF, 0));

        const ScreenVertex dot[] = {{0, 0, 0, 1, kWhite}, {2, 0, 0, 1, kWhite}, {0, 2, 0, 1, kWhite}};
        device.DrawVertices(Primitive::TriangleList, dot);
        const Image image = ReadBack();
        EXPECT_TRUE(PixelIs(image, 0, 0, kWhite & 0xFFFFFF, 0));
        EXPECT_EQ(CountPixels(image, color & 0xFFFFFF, 0), kSize * kSize - 3);
    }
}

TEST_F(DeviceTest, DrawsTexturesThatAnotherThreadMakesFillsAndDrops) {
    const TexturePtr shared = MakeTexture(1, {0});
    TexturePtr dropped = MakeTexture(1, {kWhite}), made;
    device.SetTexture(0, dropped);
    Cover();
    device.SetTexture(0, shared);

    std::atomic<bool> done = false;
    std::thread loader([&] {
        for (Argb green = 0; green <= 0xFF; ++green) shared->Lock().As<Argb>()[0] = green << 8;
        dropped.reset();
        made = MakeTexture(1, {0xFF123456});
        done = true;
    });
    for (bool last = false; !last;) {
        last = done;
        Cover();
        device.Present();
    }
    loader.join();
    EXPECT_TRUE(CentreIs(0x00FF00, 0));
    device.SetTexture(0, made);
    Cover();
    EXPECT_TRUE(CentreIs(0x123456, 0));
}

TEST_F(DeviceTest, LinksNoProgramForNewValuesOrForStateThatIsNotRead) {
    state.alphaTest = {true, Compare::Greater, 1};
    Cover();
    const std::uint64_t linked = device.GetStatistics().programsLinked;
    state.alphaTest.reference = 9;
    state.lighting.lightEnabled[2] = true;
    state.stages[3].color.op = StageOp::Add;
    device.SetTexture(3, MakeTexture(1, {0}));
    Cover();
    EXPECT_EQ(device.GetStatistics().programsLinked, linked);
}

}  // namespace
}  // namespace gfx
