#include <benchmark/benchmark.h>

#include "game/messages/game_messages.h"
#include "game/world/receive_queue.h"

namespace {

/// The burst of a joining player: the whole world under one stamp.
void BurstOfAnnouncements(benchmark::State& state) {
    parser_came_zyn_object announcement;
    announcement.build({.stamp = 1.0}, ObjectAnnouncement{.params = {.fieldMask = param_bit::kAll}});

    ReceiveQueue queue;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) queue.Push(announcement);
        while (const auto message = queue.TakeStampedBefore(2.0)) {
            benchmark::DoNotOptimize(message->read<ObjectAnnouncement>());
        }
    }
    state.SetLabel("target: 1000 queued and taken in at most 5 ms");
}
BENCHMARK(BurstOfAnnouncements)->Unit(benchmark::kMillisecond);

}  // namespace
