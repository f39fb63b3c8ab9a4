#include <benchmark/benchmark.h>

#include "physics/surface/solids.h"

namespace {

void BuildConcaveSurface(benchmark::State& state) {
    const ConvexPiece solid =
        ColumnSolid({"33333333", "31121113", "31020213", "31111113", "32211223", "33311333", "11111111"});
    const SurfaceSourceMesh mesh{solid.vertices, solid.triangles};
    std::size_t pieces = 0;
    for (auto _ : state) pieces = BuildSurface({&mesh, 1}).surface.pieces.size();
    state.counters["triangles"] = static_cast<double>(mesh.triangles.size());
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetLabel("target: 500 triangles in at most 1 s");
}
BENCHMARK(BuildConcaveSurface)->Unit(benchmark::kMillisecond);

}  // namespace
