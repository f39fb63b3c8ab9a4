#include <benchmark/benchmark.h>

#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_host.h"
#include "support/play/solo_game.h"

namespace {

constexpr int kPlayers = 8;
constexpr int kMonsters = 10;
constexpr int kStepsPerShattering = 50;

void AddCharacter(CWorldMngHost& host, const Vec3& place, std::int32_t modelKind) {
    const bool npc = modelKind == model_kind::kMonster;
    const auto doll = npc ? host.CreateNpc(place, 0, modelKind) : host.CreateDoll(place, 0, false, modelKind);
    GetNetTagMng()->CreateTag(doll->key, &doll->params, npc, modelKind);
}

/// One step to each frame, without drawing. The CPU time is the main thread's, and so leaves out the servers' waits.
void StepWithACrowdAndAShatteringMonolith(benchmark::State& state) {
    test::SoloGame game({.draw = false, .frameSeconds = test::SoloGame::kStepSeconds});
    if (!game.Begin()) return state.SkipWithError("the game did not start");

    CWorldMngHost& host = *GetNetFrame()->HostWorld();
    for (int i = 1; i < kPlayers; ++i) AddCharacter(host, {3.0f * i - 12, -2, -3}, model_kind::kPlayer);
    for (int i = 0; i < kMonsters; ++i) AddCharacter(host, {3.0f * i - 14, -2.5f, -12}, model_kind::kMonster);
    game.RunSeconds(2);

    int steps = 0;
    for (auto _ : state) {
        if (steps++ % kStepsPerShattering == 0) {
            const double now = game.Frame().GetStepTime();
            const auto monolith =
                host.SpawnObstacleEuler(now, model_kind::kMonolith, {0, -2, 15}, {}, {.scale = 2, .mass = 3});
            host.ReplaceObstacle(now + 0.1, monolith->key, model_kind::kMonolithFragments, 1.5f);
        }
        game.RunFrames();
    }
    if (!game.FatalStops().empty()) state.SkipWithError(game.FatalStops().front().c_str());
    state.SetLabel("target: at most 8 ms of CPU");
}
BENCHMARK(StepWithACrowdAndAShatteringMonolith)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
