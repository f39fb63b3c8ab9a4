#include <benchmark/benchmark.h>

#include <cstdlib>

#include "physics/engine/crowd.h"

namespace {

constexpr int kFigures = 18;
constexpr int kPieces = 50;
constexpr int kStepsToSettle = 150;
constexpr int kMeasuredSteps = 300;

int scratchBlocks = 0;

/// Solvers and colliders take their memory from the scratch allocator, so they reach the heap only if that grows.
void* CountScratchBlocks(std::size_t size, PoolTag tag) {
    if (tag == PoolTag::Scratch) ++scratchBlocks;
    return std::malloc(size);
}

void MeasureSteps(benchmark::State& state, int figureCount, Crowd::Figures figures, int pieceCount) {
    TestWorld world;
    Crowd crowd(world, figureCount, figures, pieceCount, 4.0f);
    const auto step = [&] {
        crowd.KeepAwake();
        world.Step();
    };
    for (int i = 0; i < kStepsToSettle; ++i) step();

    scratchBlocks = 0;
    PhysPool::SetAllocHook(CountScratchBlocks);
    for (auto _ : state) step();
    PhysPool::SetAllocHook(nullptr);

    state.counters["joints"] = world.env.World().Joints().Size();
    state.counters["scratch_blocks"] = scratchBlocks;
}

void StepOfAFullArena(benchmark::State& state, Crowd::Figures figures) {
    MeasureSteps(state, kFigures, figures, kPieces);
    state.SetLabel("target: at most 6 ms and no scratch blocks");
}
BENCHMARK_CAPTURE(StepOfAFullArena, standing, Crowd::Figures::Posed)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepOfAFullArena, lying, Crowd::Figures::Limp)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);

void StepWithMorePieces(benchmark::State& state) {
    MeasureSteps(state, kFigures, Crowd::Figures::Posed, static_cast<int>(state.range(0)));
    state.SetLabel("target: grows about linearly with the pieces");
}
BENCHMARK(StepWithMorePieces)
    ->Arg(kPieces)
    ->Arg(4 * kPieces)
    ->Arg(8 * kPieces)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace
