#include "game/NetWork/relay_server.h"

#include "netengine/host/host_protocol_relay.h"
#include "netengine/message/message_id.h"

namespace {

constexpr std::uint16_t kMaxClients = 64;

/// Every client may be in the middle of a frame of the largest size, and the others still find room.
constexpr std::size_t kReceivePoolBytes = 2 * (kMaxClients + 1) * orv::kMaxFrameSize;

// Enough for a host that sends the world to a full room.
constexpr std::size_t kClientBurstBytes = 0x400000;
constexpr std::size_t kClientBytesPerSecond = 0x200000;

/// The relay always reports an unknown exception at this place, whatever the build, so that its log reads the same
/// on every machine.
constexpr SourcePlace kUnknownExceptionPlace{.file = "src/game/NetWork/relay_server.cpp", .line = 146};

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
    RunServer(
        *relay, parameters.flags,
        [&] {
            return relay->start({.clients = kMaxClients,
                                 .sendPoolBytes = kServerPoolBytes,
                                 .receivePoolBytes = kReceivePoolBytes,
                                 .listen = parameters.listen,
                                 .lobby = parameters.lobby,
                                 .clientAllowance = orv_qsp::allowance(kClientBurstBytes, kClientBytesPerSecond)},
                                object);
        },
        kUnknownExceptionPlace);
    return 0;
}
