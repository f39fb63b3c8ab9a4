#include <benchmark/benchmark.h>

#include <thread>

#include "platform/gfx/transforms.h"
#include "support/gfx/offscreen_device.h"

namespace {

constexpr int kColumns = 50, kRows = 40;
constexpr int kWidth = 800, kHeight = 600;

struct Vertex {
    gfx::Float3 position, normal;
    gfx::Float2 coords;
};

constexpr Vertex kQuad[] = {{{0, 4, 0}, {0, 0, -1}, {0, 0}},
                            {{4, 4, 0}, {0, 0, -1}, {1, 0}},
                            {{0, 0, 0}, {0, 0, -1}, {0, 1}},
                            {{4, 0, 0}, {0, 0, -1}, {1, 1}}};

/// A grid of small lit quads, each at its own place; every row has another texture and blend mode than the last.
class Grid {
public:
    explicit Grid(gfx::Device& device) : device_(device) {}

    void DrawFrame() {
        device_.Clear({.color = 0, .depth = 1.0f, .stencil = 0});
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) DrawCell(column, row);
        }
        const auto fence = device_.InsertFence();
        while (fence->Poll() == gfx::FenceStatus::Pending) std::this_thread::yield();
    }

private:
    void DrawCell(int column, int row) {
        gfx::RenderState& state = device_.State();
        state = {};
        state.world.m[3][0] = (column - kColumns / 2) * 15.0f;
        state.world.m[3][1] = (row - kRows / 2) * 14.0f;
        state.projection = gfx::Orthographic(kWidth, kHeight, -1, 1);
        state.material.diffuse = {1, 1, 1, 1};
        state.lighting.lightEnabled[0] = true;
        state.blend = {row % 2 == 0, gfx::BlendFactor::SrcAlpha, gfx::BlendFactor::InvSrcAlpha};
        device_.SetTexture(0, textures_[row % 2]);
        device_.SetVertexFormat(gfx::vertex::kPosition | gfx::vertex::kNormal | gfx::vertex::TexCoordSets(1));
        device_.SetStream(0, quad_, 0, sizeof(Vertex));
        device_.Draw(gfx::Primitive::TriangleStrip, 0, 2);
    }

    gfx::Device& device_;
    gfx::BufferPtr quad_ = gfx::Buffer::Create(std::as_bytes(std::span(kQuad)));
    std::array<gfx::TexturePtr, 2> textures_{gfx::Texture::Create(16, 16, 1, gfx::Format::A8R8G8B8),
                                             gfx::Texture::Create(16, 16, 1, gfx::Format::A8R8G8B8)};
};

void TwoThousandSmallDraws(benchmark::State& state) {
    const test::OffscreenDevice device(kWidth, kHeight);
    Grid grid(*device);
    grid.DrawFrame();
    const std::uint64_t linkedByFirstFrame = device->GetStatistics().programsLinked;
    for ([[maybe_unused]] auto frame : state) grid.DrawFrame();
    state.counters["late_programs"] = static_cast<double>(device->GetStatistics().programsLinked - linkedByFirstFrame);
    state.SetLabel("target: 8 ms a frame, no late programs");
}
BENCHMARK(TwoThousandSmallDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
