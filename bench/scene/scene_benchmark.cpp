#include <benchmark/benchmark.h>

#include "physics/scene/scene_files.h"

namespace {

/// Every object in the scene is a clone of the same character, so every name needs a suffix.
void CloneCharacterAmong500Objects(benchmark::State& state) {
    TestStage templates;
    content::ZwsWriter file;
    file.Add(AddChainParts(file, 15));
    if (!templates.Load(file)) return state.SkipWithError("the character does not load");
    const ObjectElement& character = *templates.container.Objects().front();

    TestStage stage;
    for (int i = 0; i < 500; ++i) stage.container.CloneObject(character);

    for (auto _ : state) {
        ObjectElement& clone = stage.container.CloneObject(character);
        state.PauseTiming();
        stage.container.RemoveObject(clone);
        state.ResumeTiming();
    }
    state.SetLabel("target: at most 2 ms");
}
BENCHMARK(CloneCharacterAmong500Objects)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
