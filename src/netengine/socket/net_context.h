#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "netengine/os/clock.h"
#include "netengine/socket/connection.h"

namespace orv {

/// The socket layer of one protocol object: its listeners, a fixed set of connection records and the two pools that
/// all frames come from. It belongs to one thread, never waits except to connect, and allocates nothing once open.
struct net_context {
    struct released_connection {
        connection* record;
        deadline giveUp;  ///< When to stop waiting for the peer to close its side.
    };

    std::unique_ptr<std::uint8_t[]> poolMemory;
    block_pool sendPool;
    block_pool receivePool;

    std::vector<tcp_socket> listeners;  ///< A closed socket is a free slot.
    std::deque<connection> connections;
    std::vector<connection*> free;
    std::vector<connection*> active;           ///< In order of arrival.
    std::vector<released_connection> closing;  ///< Active ones whose owner is done with them.
    socket_poller poller;
};

result net_open(net_context& context, std::size_t listenSlots, std::uint16_t connections, std::size_t sendPoolBytes,
                std::size_t receivePoolBytes);

/// Closes every socket at once and frees everything.
void net_close(net_context& context);

/// Opens one more listening socket. An empty host means every local address; port "0" means any free port.
result net_listen(net_context& context, const std::string& host, const std::string& port);

/// The port of the first listening socket, or 0.
std::uint16_t net_listening_port(const net_context& context);

/// Waits until the system has answered. `made` is null unless the result is `ok`.
result net_connect(net_context& context, const std::string& host, const std::string& port, connection*& made);

/// One accept round, up to ten read rounds, up to ten write rounds, then the reuse of finished connections.
void net_poll(net_context& context);
/// Up to ten write rounds and nothing else: what is ready leaves without waiting for the next poll.
void net_write(net_context& context);

// Each serves every ready socket once and tells whether any frame was completed.
bool net_read_round(net_context& context);
bool net_write_round(net_context& context);

/// Puts a closing or closed connection on the closing list.
void net_release(net_context& context, connection& record);
bool net_is_released(const net_context& context, const connection& record);

}  // namespace orv
