// The whole game on its own data, off screen at 800 x 600.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "support/play/solo_game.h"
#include "ui2d/screens/quality_form.h"

namespace test {
namespace {

constexpr double kMegabyte = 1 << 20;

double ResidentMegabytes() {
    double pages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

double HeapMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte;
}

// Comes first, while the process holds nothing from the others.
void MemoryFromGameToGame(benchmark::State& state) {
    constexpr int kWarmUpGames = 2;
    SoloGame game({.frameSeconds = SoloGame::kStepSeconds});
    double resident = 0;
    const auto play = [&] {
        if (!game.Begin()) return false;
        game.Tap(platform::key::kUp, 33);
        resident = std::max(resident, ResidentMegabytes());
        return game.Quit();
    };
    for (int i = 0; i < kWarmUpGames; ++i) play();

    const double heapBefore = HeapMegabytes();
    for (auto _ : state) {
        if (!play()) return state.SkipWithError("the game did not run");
    }
    state.counters["resident_MB"] = resident;
    state.counters["growth_MB"] = {HeapMegabytes() - heapBefore, benchmark::Counter::kAvgIterations};
    state.SetLabel("target: 500 MB, no growth");
}
BENCHMARK(MemoryFromGameToGame)->Iterations(3)->Unit(benchmark::kSecond);

void StartToTitle(benchmark::State& state) {
    const Installation installation;
    for (auto _ : state) {
        RunningGame game(installation.Path());
        if (!game.RunUntil([] { return CurrentScreen() == Screen::Title; })) return state.SkipWithError("no title");
    }
    state.SetLabel("target: 1000 ms");
}
BENCHMARK(StartToTitle)->Iterations(3)->Unit(benchmark::kMillisecond);

// The loader takes one step a frame, so the frames are paced as on a screen.
void StageLoad(benchmark::State& state) {
    SoloGame game({.frameSeconds = 1.0 / 60.0, .manualClock = false});
    const auto loading = [&] { return game.Frame().IsLoading(); };
    if (!game.ChooseGame() || !game.RunUntil(loading)) return state.SkipWithError("no load began");
    for (auto _ : state) {
        if (!game.RunUntil(std::not_fn(loading))) return state.SkipWithError("the load did not end");
    }
    state.SetLabel("target: 2000 ms");
}
BENCHMARK(StageLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The player walks among the balls. The first settings have the shadows on.
void PlayFrames(benchmark::State& state, QualityLevel quality, int framesPerSecond) {
    SoloGame game({.draw = false, .frameSeconds = 1.0 / framesPerSecond});
    if (!game.Begin()) return state.SkipWithError("the game did not begin");
    QualityForm form;
    form.selection = quality;
    form.Apply();
    game.RunSeconds(2);
    game.Frame().drawFrames = true;
    game.RunFrames(5);

    game.Press(platform::key::kLeft);
    for (auto _ : state) game.RunFrames();
    state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
    state.SetLabel("target: " + std::to_string(framesPerSecond) + " frames a second");
}

void TimeFrames(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(120)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(PlayFrames, Quality0Shadows, QualityLevel::Low, 60)->Apply(TimeFrames);
BENCHMARK_CAPTURE(PlayFrames, Quality3Shadows, QualityLevel::Highest, 33)->Apply(TimeFrames);

}  // namespace
}  // namespace test
