#pragma once

#include "game/NetWork/server_thread.h"

/// The parameter block of the lobby server that runs inside the game program. Destroying it stops the server.
struct LobbyServerBlock : ServerThread {
    ~LobbyServerBlock() { Stop(); }

    std::uint16_t serverNumber = 1;
    orv_qsp::endpoint listen;  ///< An empty host means every local address.
};

/// True when the thread was created; `WaitUntilStarted` tells whether it came to serve.
bool StartLobbyServer(LobbyServerBlock& block);

/// The thread procedure, for a `LobbyServerBlock`.
std::uint32_t LobbyServerThread(void* block);
