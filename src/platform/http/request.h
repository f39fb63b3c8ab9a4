#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace http {

/// "http://host:port/path" with the path's bytes percent-encoded; nothing unless the host is a name or a dotted
/// address and the port a number.
std::optional<std::string> MakeUrl(std::string_view host, std::string_view port, std::string_view path);

/// One GET that never waits. It goes through the system's proxy, leaves the body as it was sent, and fails when the
/// server stays silent for 30 seconds.
class Request {
public:
    enum class State {
        Waiting,      ///< For the response's head.
        Receiving,    ///< The head is there.
        Complete,     ///< The whole body has been read.
        Unreachable,  ///< No response came.
        Broken,       ///< The body broke off, and what came of it has been read.
    };

    /// Null when the library cannot be set up.
    static std::unique_ptr<Request> Open(const std::string& url, const char* agent);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    /// Lets the transfer go on.
    State Poll();

    /// These two are known from `Receiving` on.
    int Status() const;
    std::optional<std::int64_t> ContentLength() const;

    /// Up to `limit` bytes of what has arrived; they stay valid until the next `Poll`.
    std::span<const std::uint8_t> Read(std::size_t limit);

private:
    struct Handles;

    Request();
    static std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* self);

    std::unique_ptr<Handles> handles_;
    std::vector<std::uint8_t> arrived_;
    std::size_t taken_ = 0;
    bool anyBody_ = false;
    std::optional<bool> succeeded_;  ///< Set once the transfer is over.
};

}  // namespace http
