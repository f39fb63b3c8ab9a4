#include <benchmark/benchmark.h>

#include <thread>

#include "support/ui2d/offscreen_2d.h"
#include "ui2d/draw/sprite_queue.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/text/jor_font.h"

namespace {

constexpr int kChatPoints = 10;

std::u16string ChatLog(std::size_t length) {
    std::u16string log;
    while (log.size() < length)
        log += u"\b\x03player\b\x03：キーボードの「Z」でオブジェクトをキャッチすることができます\n";
    return log.substr(0, length);
}

/// What a scrolling view does in a frame: count the lines, then draw the last of them.
void ScrolledLog(benchmark::State& state) {
    const test::Offscreen2d screen(800, 600);
    CJorFont font(kChatPoints);
    font.InitDeviceObjects(screen.Device());
    const std::u16string log = ChatLog(35000);

    for (auto _ : state) {
        TextOptions options{.y = 330, .wrapWidth = 200, .maxHeight = 270};
        options.firstLine = font.CountLines(log, options) - 22;
        benchmark::DoNotOptimize(font.DrawString(log, options));
        font.ClearCellUse();
        yatResetSpriteQueue();
    }
    state.SetLabel("target: 2 ms");
}
BENCHMARK(ScrolledLog)->Unit(benchmark::kMillisecond);

void FlushGlyphs(benchmark::State& state) {
    const test::Offscreen2d screen(800, 600);
    CJorFont font(kChatPoints);
    font.InitDeviceObjects(screen.Device());
    const std::u16string page = ChatLog(SpriteQueue::kMaxGlyphQuads / 2);

    for (auto _ : state) {
        state.PauseTiming();
        for (int column = 0; column < 3; ++column) {
            for (int firstLine = 0; firstLine < 100; firstLine += 50) {
                font.DrawString(page, {.x = column * 180, .firstLine = firstLine, .maxHeight = 600});
            }
        }
        state.counters["quads"] = static_cast<double>(yatQueue().GetLayer(kYatDefaultLayer).size());
        state.ResumeTiming();

        yatDraw_FlushFrame();
        const std::unique_ptr<gfx::Fence> drawn = screen.Device().InsertFence();
        while (drawn->Poll() == gfx::FenceStatus::Pending) std::this_thread::yield();
    }
    state.SetLabel("target: 5 ms for 10240 quads");
}
BENCHMARK(FlushGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
