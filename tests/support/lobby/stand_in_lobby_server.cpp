#include "support/lobby/stand_in_lobby_server.h"

#include "game/messages/session_messages.h"
#include "netengine/host/host_protocol_lobby.h"

namespace test {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

std::string PortOf(const ServerThread& server) {
    return std::to_string(server.flags.Read().port);
}

}  // namespace

StandInLobbyServer::StandInLobbyServer(const orv_qsp::endpoint& listen) {
    const bool lobbyStarted = thread_.Start(Serve, this) && thread_.WaitUntilStarted();
    relay_.listen = listen;
    relay_.lobby = {kLoopback, PortOf(thread_)};
    if (!lobbyStarted || !StartRelayServer(relay_) || !relay_.WaitUntilStarted()) {
        thread_.Stop();
        throw std::runtime_error("cannot listen on port " + listen.port);
    }
    port_ = PortOf(relay_);
}

StandInLobbyServer::~StandInLobbyServer() {
    relay_.Stop();
    thread_.Stop();
}

std::uint32_t StandInLobbyServer::Serve(void* server) {
    auto& self = *static_cast<StandInLobbyServer*>(server);
    const auto protocol = orv_qsp::create_host_protocol_lobby();
    RunServer(*protocol, self.thread_.flags, [&] {
        lobby::LobbyMessages::regist(*protocol);
        // Only games are sent these, so they have the game's form.
        SessionCreateMessages::regist(*protocol);
        SessionMemberMessages::regist(*protocol);
        orv_qsp::message_set<parser_session_logout_request>::regist(*protocol);
        return protocol->start({.serverNumber = 1,
                                .connections = 1,
                                .sendPoolBytes = kServerPoolBytes,
                                .receivePoolBytes = kServerPoolBytes,
                                .listen = {kLoopback, "0"}},
                               self.lobby_);
    });
    return 0;
}

}  // namespace test
