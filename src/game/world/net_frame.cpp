#include "game/world/net_frame.h"

#include "core/util/debug.h"
#include "game/world/host_world_seq.h"
#include "game/world/room_connection.h"
#include "game/world/waiting_notices.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_mng_host.h"
#include "platform/os/clock.h"
#include "platform/os/thread_priority.h"

namespace {

constexpr std::uint16_t kProtocolConnections = 2;
constexpr std::size_t kProtocolPoolBytes = 0x100000;
constexpr unsigned kHostSleepMilliseconds = 16;
constexpr const char* kLoopbackAddress = "127.0.0.1";
constexpr const char* kAnyFreePort = "0";
/// Where a server that is not confined to the loopback address listens.
constexpr const char* kEveryAddress = "";

std::unique_ptr<CNetFrame> gNetFrame;

std::unique_ptr<orv_qsp::client_protocol> StartProtocol() {
    auto protocol = orv_qsp::create_client_protocol();
    protocol->start(kProtocolConnections, kProtocolPoolBytes, kProtocolPoolBytes);
    return protocol;
}

/// Leaves in `port` the one that the server really listens on. A server that ends instead is a fatal stop.
bool AwaitServer(const ServerThread& server, const char* name, std::string& port) {
    if (!server.WaitUntilStarted()) {
        FatalStop("the %s server could not start on port %s", name, port.c_str());
        return false;
    }
    port = std::to_string(server.flags.Read().port);
    return true;
}

/// In a game alone both servers and both sides meet on the loopback address, and the servers' ports become known
/// once they listen.
NetStartParams OnLoopbackIfAlone(NetStartParams params) {
    if (params.loopbackOnly) {
        params.lb_addr = params.rs_addr = kLoopbackAddress;
        params.lb_port = params.rs_port = kAnyFreePort;
    }
    return params;
}

}  // namespace

CNetFrame::CNetFrame(const NetStartParams& params)
    : params_(OnLoopbackIfAlone(params)), soloStartPending_(params.standalone) {}

CNetFrame::~CNetFrame() = default;

bool CNetFrame::TakeSoloStartPending() {
    return std::exchange(soloStartPending_, false) && params_.standalone;
}

void CNetFrame::StartServers() {
    if (failed_) return;
    if (params_.Has(net_mode::kLobbyServer) && !lobby_.flags.Read().started) {
        lobby_.listen = {ListenAddress(), params_.lb_port};
        if (!StartLobbyServer(lobby_)) return;
        failed_ = !AwaitServer(lobby_, "lobby", params_.lb_port);
    }
    if (!failed_ && params_.Has(net_mode::kRelayServer) && !relay_.flags.Read().started) {
        relay_.listen = {ListenAddress(), params_.rs_port};
        relay_.lobby = {params_.lb_addr, params_.lb_port};
        if (!StartRelayServer(relay_)) return;
        failed_ = !AwaitServer(relay_, "relay", params_.rs_port);
    }
    serversStarted_ = !failed_;
}

std::string CNetFrame::ListenAddress() const {
    return params_.loopbackOnly ? kLoopbackAddress : kEveryAddress;
}

void CNetFrame::FlushServers() {
    // The way of every message: up through the relay to the lobby, and down again.
    for (ServerFlags* server : {&relay_.flags, &lobby_.flags, &relay_.flags}) server->HurryThroughTurn();
}

void CNetFrame::Start() {
    if (failed_ || Started()) return;
    if (params_.Has(net_mode::kHost | net_mode::kClient)) clientProtocol_ = StartProtocol();
    if (params_.Has(net_mode::kHost)) StartHost();

    if (IsStandaloneDefault()) {
        StartClient();
    } else {
        hostStarted_ = true;
    }
}

void CNetFrame::StartHost() {
    const auto room = static_cast<std::uint16_t>(params_.rn);
    const auto loginId = static_cast<std::uint32_t>(params_.lid);
    hostProtocol_ = StartProtocol();
    orv_qsp::session* session = ConnectHost(params_.rs_addr, params_.rs_port, *hostProtocol_);
    const MemberBit ownBit = session != nullptr ? CreateSession(*session, room, loginId) : 0;
    if (ownBit == 0) {
        if (session != nullptr) FatalStop("ホスト作成失敗");
        failed_ = true;
        return;
    }

    hostWorld_ = std::make_unique<CWorldMngHost>(*session, ownBit, room, params_.lgcnt, loginId);
    if (!IsStandaloneDefault())
        hostThread_ = std::jthread([this](const std::stop_token& stop) { RunHostThread(stop); });
}

void CNetFrame::RunHostThread(const std::stop_token& stop) {
    // The host's ticks come before everything else this process does, as far as an unprivileged process may ask:
    // the lowest nice value that its RLIMIT_NICE allows, which under the usual limit of 0 is the one it has.
    platform::RaiseCurrentThreadPriority();
    while (!stop.stop_requested() && hostLock_.LockUnlessStopped(stop)) {
        hostWorld_->Tick(game_host::kMeasureTick);
        hostLock_.unlock();
        platform::SleepMilliseconds(kHostSleepMilliseconds);
    }
}

void CNetFrame::StartClient() {
    if (failed_ || !clientProtocol_ || clientWorld_) return;
    orv_qsp::session* session = ConnectClient(params_.rs_addr, params_.rs_port, *clientProtocol_);
    failed_ = session == nullptr;
    if (failed_) return;

    const auto hold = HoldHostLock();
    clientWorld_ = std::make_unique<CWorldMngClient>(*session, static_cast<std::uint16_t>(params_.rn),
                                                     static_cast<std::uint32_t>(params_.lid));
}

CWorldMngHost* CNetFrame::LockHost() {
    hostLock_.lock();
    return hostWorld_.get();
}

bool CNetFrame::WaitPlayers(float elapsedSeconds) {
    if (!ClientStarted()) return false;
    const auto hold = HoldHostLock();
    waitTime_ += elapsedSeconds;
    PollNetwork();
    StepClientWorld();
    // This frame's commands and their transaction end go out before the host's next tick.
    if (clientProtocol_) clientProtocol_->flush();
    if (!hostWorld_) return true;

    if (IsStandaloneDefault()) hostWorld_->Tick(elapsedSeconds);
    if (clientWorld_ && !clientWorld_->IsJoined() && params_.lgcnt > 0 && !hostWorld_->GameRunning()) {
        DrawJoiningPanel(std::min(hostWorld_->Awaited(), kMaxMembers), hostWorld_->NewJoinerCount());
    }
    return true;
}

void CNetFrame::StepClientWorld() {
    clientWorld_->UpdateJoin();
    ClientStep(true);
    if (!clientWorld_) return;

    if (IsStandaloneDefault()) {
        if (hostWorld_) clientWorld_->OnStepTime(hostWorld_->HostRealTime(), 1.0f);
    } else if (clientWorld_->IsJoined()) {
        clientWorld_->CheckSlowDown();
    } else {
        DrawWaitingText(waitTime_);
    }
    clientWorld_->SendTransactionEnd();
}

void CNetFrame::PollNetwork() {
    const auto hold = HoldHostLock();
    // A swamped client world leaves its messages unread but still keeps its connection alive.
    if (clientProtocol_) clientProtocol_->update();
    const orv_qsp::session* session = clientWorld_ ? clientWorld_->Session() : nullptr;
    if (session != nullptr && session->status() == orv_qsp::session_status::closed) {
        DebugTrace("サーバーとの接続が切れました。");
    }
}

void CNetFrame::ClientStep(bool immediateOnly) {
    const auto hold = HoldHostLock();
    while (clientWorld_ && clientWorld_->ExecuteQueued(immediateOnly)) {
    }
}

void CNetFrame::StopHostThread() {
    if (!hostThread_.joinable()) return;
    // It ticks until it is asked to stop, so a thread that can be joined is still at work.
    DebugTrace("ホストスレッド絶賛稼働中");
    hostThread_ = {};
    DebugTrace("ホストスレッド終了\n");
}

void CNetFrame::StopHost() {
    StopHostThread();
    if (clientWorld_) clientWorld_->Close();
    clientWorld_.reset();
    if (CHostWorldSeq* rules = GetHostWorldSeq()) rules->Reset();
    if (hostWorld_) hostWorld_->Close();
    hostWorld_.reset();
    hostProtocol_.reset();
    clientProtocol_.reset();

    soloStartPending_ = true;
    waitTime_ = 0.0;
    hostStarted_ = false;
}

void CNetFrame::Shutdown() {
    StopHost();
    relay_.Stop();
    lobby_.Stop();
}

void CreateNetFrame(const NetStartParams& params) {
    gNetFrame = std::make_unique<CNetFrame>(params);
}

void DestroyNetFrame() {
    if (gNetFrame) gNetFrame->Shutdown();
    gNetFrame.reset();
}

CNetFrame* GetNetFrame() {
    if (!gNetFrame) FatalStop("gpCNetFrame インスタンスの作成が遅い");
    return gNetFrame.get();
}

CNetFrame* FindNetFrame() {
    return gNetFrame.get();
}

CWorldMngClient* FindClientWorld() {
    return gNetFrame ? gNetFrame->ClientWorld() : nullptr;
}

bool IsSinglePlayerRun() {
    return gNetFrame && gNetFrame->IsStandaloneDefault();
}
