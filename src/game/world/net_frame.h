#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "game/NetWork/lobby_server.h"
#include "game/NetWork/relay_server.h"
#include "game/world/host_lock.h"
#include "game/world/net_start_params.h"

class CWorldMngClient;
class CWorldMngHost;
namespace orv_qsp {
class client_protocol;
}

/// The one object through which the game starts, runs and stops its network: the in-process servers, the host side
/// with its thread, and the client side. Main thread only.
///
/// In a networked run the host ticks on a thread of its own, and reads and changes the tags, the NPCs, the client world
/// and the frame's times. The main thread therefore holds the host lock (`HoldHostLock`) for the whole of each update,
/// and whenever else it changes one of those. A single-player run ticks the host from `WaitPlayers`.
///
/// A start that fails is a fatal stop, and later starts do nothing.
class CNetFrame {
public:
    explicit CNetFrame(const NetStartParams& params);
    ~CNetFrame();

    const NetStartParams& Params() const { return params_; }

    /// Whether this is a single-player run.
    bool IsStandaloneDefault() const { return params_.IsSinglePlayer(); }

    /// True once after construction and once after each `StopHost`, if the session lives in this process: the caller
    /// lets one update pass before it starts the network.
    bool TakeSoloStartPending();

    /// Starts the servers that the mode asks for and waits until they listen.
    void StartServers();
    bool ServersStarted() const { return serversStarted_; }
    /// Returns when this process's servers have passed on what was sent to them: for runs whose clock is driven.
    void FlushServers();

    /// Creates the room if the mode asks for it. A single-player run starts its client side as well.
    void Start();
    /// `Start` has done its work, also in a process that hosts nothing.
    bool Started() const { return IsStandaloneDefault() ? ClientStarted() : hostStarted_; }

    void StartClient();
    bool ClientStarted() const { return clientWorld_ != nullptr; }

    /// Null until `StartClient`.
    CWorldMngClient* ClientWorld() const { return clientWorld_.get(); }
    bool HasHostWorld() const { return hostWorld_ != nullptr; }

    /// Null in a process that hosts nothing. Only for the holder of the host lock.
    CWorldMngHost* HostWorld() const { return hostWorld_.get(); }

    // The host lock may be taken again by its holder, and held across any operation here.
    CWorldMngHost* LockHost();
    void UnlockHost() { hostLock_.unlock(); }
    [[nodiscard]] std::unique_lock<HostLock> HoldHostLock() { return std::unique_lock(hostLock_); }

    /// The first network step of a frame: joins, executes the unstamped messages, closes the frame's transaction and
    /// shows that the game waits for its players. False while there is no client side.
    bool WaitPlayers(float elapsedSeconds);
    void PollNetwork();

    /// Executes the unstamped messages, or else the stamped ones that are due before the next step.
    void ClientStep(bool immediateOnly);

    /// Ends the host's ticks for good. It comes before the deletion of a scene that is not built again.
    void StopHostThread();

    /// Ends the client and host sides; `Start` may then begin a new game.
    void StopHost();

    /// `StopHost`, and the servers.
    void Shutdown();

private:
    std::string ListenAddress() const;
    void StartHost();
    void RunHostThread(const std::stop_token& stop);
    void StepClientWorld();

    NetStartParams params_;
    bool soloStartPending_;
    bool serversStarted_ = false;
    bool hostStarted_ = false;
    bool failed_ = false;
    double waitTime_ = 0.0;  ///< Seconds since the client side started.

    // Each of these needs the ones above it.
    LobbyServerBlock lobby_;
    RelayServerBlock relay_;
    std::unique_ptr<orv_qsp::client_protocol> hostProtocol_;
    std::unique_ptr<orv_qsp::client_protocol> clientProtocol_;
    std::unique_ptr<CWorldMngHost> hostWorld_;
    std::unique_ptr<CWorldMngClient> clientWorld_;
    HostLock hostLock_;
    std::jthread hostThread_;
};

void CreateNetFrame(const NetStartParams& params);
void DestroyNetFrame();

/// A fatal stop and null while there is no network front.
CNetFrame* GetNetFrame();

// These never stop the program: without a network front they answer null or false.
CNetFrame* FindNetFrame();
CWorldMngClient* FindClientWorld();
bool IsSinglePlayerRun();
