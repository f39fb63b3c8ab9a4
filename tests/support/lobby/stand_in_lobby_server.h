#pragma once

#include "game/NetWork/relay_server.h"
#include "support/lobby/stand_in_lobby.h"

namespace test {

/// A lobby server on threads of its own, with one port for lobby clients and their games. It holds 64 connections.
class StandInLobbyServer {
public:
    /// Port "0" is any free one. Throws `std::runtime_error` when it cannot listen there.
    explicit StandInLobbyServer(const orv_qsp::endpoint& listen = {"127.0.0.1", "0"});
    ~StandInLobbyServer();

    const std::string& Port() const { return port_; }

    /// Runs `job(StandInLobby&)` on the server's thread, and returns its result.
    auto Call(auto job) {
        std::packaged_task<std::invoke_result_t<decltype(job), StandInLobby&>()> task([&] { return job(lobby_); });
        auto result = task.get_future();
        lobby_.Post(std::packaged_task<void()>(std::move(task)));
        return result.get();
    }

    /// Closes every client's connection, for good.
    void HangUp() { relay_.Stop(); }

private:
    static std::uint32_t Serve(void* server);

    ServerThread thread_;
    StandInLobby lobby_{thread_.flags};
    RelayServerBlock relay_;
    std::string port_;
};

}  // namespace test
