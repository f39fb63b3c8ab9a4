#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>

#include "game/tags/net_tag.h"
#include "support/room/peer.h"

namespace {

constexpr int kPlayers = 8;
constexpr int kPresses = 31;

/// The steps from a key press up to the first that executes it, that one included. Nothing if a hit came between.
std::optional<int> StepsToWalk(test::RoomPlayer& player) {
    constexpr int kGiveUpAfter = 30;
    const auto state = [] { return test::RoomPlayer::OwnDoll()->record.motionState; };
    const bool wasIdle = state() == motion_state::kIdle;
    const int start = player.Steps();

    player.Game().Press(platform::key::kUp);
    const auto isOver = [&] {
        return (wasIdle && state() != motion_state::kIdle) || player.Steps() > start + kGiveUpAfter;
    };
    const bool walks = player.RunUntil(isOver) && wasIdle && state() == motion_state::kWalk;
    player.Game().Release(platform::key::kUp);
    return walks ? std::optional(player.Steps() - start) : std::nullopt;
}

/// The host's player taps a key. Seven others, each in a process of its own, stand still or brawl; the more commands
/// they send, the further the host's stamps run ahead of the world.
void RoomOfEight(benchmark::State& state) {
    constexpr int kRestSteps = 20;
    const test::Installation installation;
    test::RoomPlayer host(installation.Path(), test::HostWords(kPlayers), {.heals = true});
    std::deque<test::Peer> peers;
    const auto inviteAll = [&] {
        const std::uint16_t port = host.Seen().Latest().relayPort;
        while (port != 0 && peers.size() + 1 < kPlayers) {
            peers.emplace_back(test::ClientWords(port, static_cast<int>(peers.size()) + 2),
                               test::Habits{.brawls = state.range(0) != 0, .heals = true});
        }
        return host.Seen().Latest().players == kPlayers;
    };
    if (!host.RunUntil(inviteAll)) return state.SkipWithError("the room did not fill");

    const int firstStep = host.Steps();
    std::vector<int> delays;
    for (auto _ : state) {
        if (!host.RunSteps(kRestSteps)) return state.SkipWithError("the game has ended");
        if (const std::optional<int> delay = StepsToWalk(host)) delays.push_back(*delay);
    }
    if (delays.empty()) return state.SkipWithError("no key press got through");
    std::ranges::sort(delays);
    state.counters["steps"] = benchmark::Counter(host.Steps() - firstStep, benchmark::Counter::kIsRate);
    state.counters["key_to_step"] = delays[delays.size() / 2];
    state.SetLabel("target: 33 steps/s, median key to step at most 4");
}
BENCHMARK(RoomOfEight)
    ->ArgName("brawl")
    ->DenseRange(0, 1)
    ->Iterations(kPresses)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
