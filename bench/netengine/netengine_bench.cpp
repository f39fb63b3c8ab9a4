#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "netengine/client/client_protocol.h"
#include "netengine/crypto/key_agreement.h"
#include "netengine/host/host_protocol_lobby.h"
#include "netengine/host/host_protocol_relay.h"
#include "netengine/message/parser_abstract.h"
#include "netengine/message/typed_message.h"
#include "netengine/os/thread.h"

namespace {

using namespace orv_qsp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPoolBytes = 0x200000;

double PercentileMs(std::vector<Clock::duration> samples, double fraction) {
    std::ranges::sort(samples);
    return std::chrono::duration<double, std::milli>(samples[fraction * (samples.size() - 1)]).count();
}

void SafePrime(benchmark::State& state) {
    std::vector<Clock::duration> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        orv::key_agreement().choose_parameters();
        samples.push_back(Clock::now() - start);
    }
    state.counters["median_ms"] = PercentileMs(samples, 0.5);
    state.SetLabel("target: median at most 20 ms");
}
BENCHMARK(SafePrime)->Iterations(200)->Unit(benchmark::kMillisecond);

/// Both ends on one thread, so the rate covers enciphering, the sockets and deciphering.
void EncipheredFrames(benchmark::State& state) {
    orv::net_context sockets;
    orv::net_open(sockets, 1, 2, kPoolBytes, kPoolBytes);
    orv::net_listen(sockets, "127.0.0.1", "0");
    orv::connection* sender = nullptr;
    orv::net_connect(sockets, "127.0.0.1", std::to_string(orv::net_listening_port(sockets)), sender);
    while (sockets.active.size() < 2) orv::net_poll(sockets);

    std::vector<std::uint8_t> message(0x8000);
    orv::poke(message, 0, orv::message_head{.id = 0xA000, .length = 0x8000});
    for (orv::connection* side : sockets.active) {
        side->set_cipher_key(std::span(message).first(16), message);
        side->set_mode(orv::cipher_mode::both);
    }
    for (auto _ : state) {
        sender->send_message(message);
        sender->flush();
        while (sockets.active.back()->pop_message().empty()) orv::net_poll(sockets);
    }
    state.SetBytesProcessed(state.iterations() * message.size());
    state.SetLabel("target: at least 50 MB/s");
}
BENCHMARK(EncipheredFrames)->Unit(benchmark::kMicrosecond);

/// Paces its server as the game's servers do; in the lobby it sends every message back.
class EchoObject final : public host_object {
public:
    bool OnMessage(const parser& message) override {
        if (host().kind() == server_kind::relay) return false;
        host().post_to_contents(message.value(), parser_abstract::copy_of(message));
        return true;
    }
    void Poll() override {
        if (stop) host().shutdown();
        orv::thread_sleep(2);
    }
    void OnStarted() override { port = host().listening_port(); }

    std::string WaitForPort() const {
        while (port == 0) orv::thread_sleep(1);
        return std::to_string(port);
    }

    std::atomic<int> port = 0;
    std::atomic<bool> stop = false;
};

void RoundTripOfEightClients(benchmark::State& state) {
    using Ping = contents_message<0xA000, no_body>;
    constexpr std::size_t kClients = 8;

    EchoObject lobbyObject, relayObject;
    host_protocol_lobby lobby;
    host_protocol_relay relay;
    lobby.start({1, 4, kPoolBytes, kPoolBytes, {"127.0.0.1", "0"}}, lobbyObject);
    const std::jthread lobbyThread([&] { lobby.serve(); });
    relay.start({64, kPoolBytes, kPoolBytes, {"127.0.0.1", "0"}, {"127.0.0.1", lobbyObject.WaitForPort()}},
                relayObject);
    const std::jthread relayThread([&] { relay.serve(); });

    client_protocol clients;
    clients.start(kClients, kPoolBytes, kPoolBytes);
    std::vector<secure_session*> sessions;
    std::vector<Clock::duration> samples;
    Clock::time_point sent;
    while (sessions.size() < kClients) {
        secure_session* session = sessions.emplace_back(clients.create_session());
        session->connect("127.0.0.1", relayObject.WaitForPort());
        while (session->status() == session_status::opening) clients.update();
        message_set<Ping>::regist(*session);
        session->add_callback(orv::FunctionCallback<>([&](const auto&) {
            samples.push_back(Clock::now() - sent);
            return true;
        }));
    }
    for (auto _ : state) {
        const std::size_t expected = samples.size() + kClients;
        sent = Clock::now();
        for (secure_session* session : sessions) session->send(Ping::kId);
        while (samples.size() < expected) {
            clients.update();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    lobbyObject.stop = relayObject.stop = true;
    state.counters["median_ms"] = PercentileMs(samples, 0.5);
    state.counters["p99_ms"] = PercentileMs(samples, 0.99);
    state.SetLabel("target: 99th percentile at most 15 ms");
}
BENCHMARK(RoundTripOfEightClients)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
