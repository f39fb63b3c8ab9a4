#pragma once

#include <cstdint>
#include <string>

/// The bits of `NetStartParams::mode`: what this process does in its room.
namespace net_mode {
inline constexpr std::uint32_t kClient = 8;        ///< Joins the room's game session.
inline constexpr std::uint32_t kRelayServer = 16;  ///< Runs the relay server.
inline constexpr std::uint32_t kLobbyServer = 32;  ///< Runs the lobby server.
inline constexpr std::uint32_t kHost = 64;         ///< Creates the room's game session, and joins it.
}  // namespace net_mode

/// How the network is to be started, as the command line gives it.
struct NetStartParams {
    std::uint32_t mode = 0;
    std::int32_t rn = 0;      ///< Room number.
    std::int32_t lgcnt = -1;  ///< Players that the host waits for, its own included; -1 for none.
    std::int32_t lid = 0;     ///< Login id.

    // A server of this process that is given port "0" takes any free one.
    std::string lb_addr = "localhost";
    std::string lb_port = "49010";
    std::string rs_addr = "localhost";
    std::string rs_port = "49000";

    bool standalone = false;  ///< The game's session lives in this process.
    /// No words at all: a game played alone. Its servers then take ports that the system chooses, on the loopback
    /// address, where nothing from another machine can reach them and another such game cannot be in their way.
    bool loopbackOnly = false;

    bool Has(std::uint32_t modeBits) const { return (mode & modeBits) != 0; }
    bool IsSinglePlayer() const { return standalone && lgcnt == -1; }
};
