#pragma once

#include <cstdint>
#include <thread>

#include "netengine/socket/tcp_socket.h"

namespace test {

/// A bad line to a server on this machine, for one connection. Each way it holds the bytes back for 80 to 120 ms, and
/// hands them on in pieces of random length.
class LaggingProxy {
public:
    explicit LaggingProxy(std::uint16_t serverPort);

    std::uint16_t Port() const { return port_; }

private:
    void Serve(const std::stop_token& stop, std::uint16_t serverPort) const;

    orv::tcp_socket listener_;
    std::uint16_t port_;
    std::jthread thread_;
};

/// Listens on a free port of the loopback address.
orv::tcp_socket ListenOnFreePort();

}  // namespace test
