#include "game/NetWork/relay_server.h"

#include "netengine/host/host_protocol_relay.h"
#include "netengine/message/message_id.h"

namespace {

constexpr std::uint16_t kMaxClients = 64;

}  // namespace

bool zyn_relay_object::OnMessage(const orv_qsp::parser& message) {
    return message.id() == orv_qsp::message_id::kCloseNotice;
}

bool StartRelayServer(RelayServerBlock& block) {
    return block.Start(RelayServerThread, &block);
}

std::uint32_t RelayServerThread(void* block) {
    auto& parameters = *static_cast<RelayServerBlock*>(block);
    zyn_relay_object object(parameters.flags);
    const auto relay = orv_qsp::create_host_protocol_relay();
    RunServer(*relay, parameters.flags, [&] {
        return relay->start({.clients = kMaxClients,
                             .sendPoolBytes = kServerPoolBytes,
                             .receivePoolBytes = kServerPoolBytes,
                             .listen = parameters.listen,
                             .lobby = parameters.lobby},
                            object);
    });
    return 0;
}
