#pragma once

#include "game/NetWork/server_thread.h"

/// The parameter block of the relay server that runs inside the game program. Destroying it stops the server.
struct RelayServerBlock : ServerThread {
    ~RelayServerBlock() { Stop(); }

    orv_qsp::endpoint listen;  ///< An empty host means every local address.
    orv_qsp::endpoint lobby;
};

/// Leaves all the relaying to the engine.
class zyn_relay_object final : public ServerObject {
public:
    explicit zyn_relay_object(ServerFlags& flags) : ServerObject("relay", flags) {}

    /// Takes only the close notice.
    bool OnMessage(const orv_qsp::parser& message) override;
};

/// True when the thread was created; `WaitUntilStarted` tells whether it came to serve.
bool StartRelayServer(RelayServerBlock& block);

/// The thread procedure, for a `RelayServerBlock`.
std::uint32_t RelayServerThread(void* block);
