#include "game/NetWork/lobby_server.h"

#include "game/NetWork/lobby_object.h"
#include "game/messages/session_messages.h"
#include "netengine/host/host_protocol_lobby.h"

namespace {

constexpr std::uint16_t kMaxRelays = 4;

/// The lobby always reports an unknown exception at this place, whatever the build, so that its log reads the same
/// on every machine.
constexpr SourcePlace kUnknownExceptionPlace{.file = "src/game/NetWork/lobby_server.cpp", .line = 488};

}  // namespace

bool StartLobbyServer(LobbyServerBlock& block) {
    return block.Start(LobbyServerThread, &block);
}

std::uint32_t LobbyServerThread(void* block) {
    auto& parameters = *static_cast<LobbyServerBlock*>(block);
    lobby_object object(parameters.flags);
    const auto lobby = orv_qsp::create_host_protocol_lobby();
    RunServer(
        *lobby, parameters.flags,
        [&] {
            SessionCreateMessages::regist(*lobby);
            SessionMemberMessages::regist(*lobby);
            return lobby->start({.serverNumber = parameters.serverNumber,
                                 .connections = kMaxRelays,
                                 .sendPoolBytes = kServerPoolBytes,
                                 .receivePoolBytes = kServerPoolBytes,
                                 .listen = parameters.listen},
                                object);
        },
        kUnknownExceptionPlace);
    return 0;
}
