#pragma once

#include <map>
#include <mutex>
#include <thread>

#include "core/util/byte_reader.h"
#include "netengine/socket/tcp_socket.h"

namespace test {

/// Stands in for the HTTP file server. The real one has port 80, so this one poses as the proxy instead: while it
/// exists, "http_proxy" names it, for this process and those that it starts.
class FileServer {
public:
    enum class Fault { None, NoLength, ShortBody };

    FileServer();
    ~FileServer();

    /// Adds files by their paths, or replaces them.
    void Serve(const std::map<std::string, Bytes>& files);
    void Withdraw(const std::string& path);
    void Spoil(const std::string& path, Fault fault);

    /// The decoded paths asked for since the last call.
    std::vector<std::string> TakeRequests();
    std::string LastRequestHead() const;

private:
    void Answer(const orv::tcp_socket& client, std::stop_token stop);
    std::string ResponseTo(const std::string& head);

    mutable std::mutex mutex_;
    std::map<std::string, Bytes> files_;
    std::map<std::string, Fault> faults_;
    std::vector<std::string> requests_;
    std::string lastHead_;
    orv::tcp_socket listener_;
    std::jthread thread_;
};

}  // namespace test
