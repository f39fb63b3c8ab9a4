#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "netengine/socket/result.h"
#include "netengine/stream/little_endian.h"

struct pollfd;

namespace orv {

/// An IPv4 address and port, in the machine's byte order. Host 0 is any local address.
struct socket_address {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
};

/// An empty host means any address, and "localhost" or a name under it the loopback address; other names are looked
/// up. The port is a number in C notation or the name of a service. Thread-safe.
result resolve(socket_address& address, const std::string& host, const std::string& port,
               const char* protocolName = "tcp");

/// An owned IPv4 stream socket: the engine's one door to the system's network calls.
///
/// Only `connect` ever waits. No socket is inherited by a started program, and none raises a signal.
class tcp_socket {
public:
    /// What a receive or send achieved; zero bytes with `ok` means "not now".
    struct transfer {
        step_result status = step_result::ok;
        std::size_t bytes = 0;
    };

    tcp_socket() = default;
    tcp_socket(tcp_socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, kClosed)) {}
    tcp_socket& operator=(tcp_socket other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~tcp_socket();

    // On failure these give a closed socket and leave the system's error number in `errno`.
    static tcp_socket listen(const socket_address& address);
    static tcp_socket connect(const socket_address& address);
    tcp_socket accept(socket_address& peer) const;

    transfer receive(byte_span bytes) const;
    transfer send(byte_view bytes) const;
    void shut_down_sending() const;

    bool is_open() const { return descriptor_ != kClosed; }
    socket_address local_address() const;

private:
    friend class socket_poller;
    static constexpr int kClosed = -1;

    explicit tcp_socket(int descriptor) : descriptor_(descriptor) {}
    static tcp_socket open(int flags);

    int descriptor_ = kClosed;
};

/// Asks, without waiting, which of many sockets can be read. It keeps its memory between uses.
class socket_poller {
public:
    socket_poller();
    ~socket_poller();

    void reserve(std::size_t sockets);
    void clear();

    /// A closed socket takes a place in the order and is never ready.
    void add(const tcp_socket& socket);
    void poll();

    /// For the socket added `index`-th. An error or hang-up counts as ready: the next receive reports it.
    bool ready(std::size_t index) const;

private:
    std::vector<pollfd> entries_;
};

}  // namespace orv
