#include "netengine/socket/tcp_socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace orv {
namespace {

constexpr int kSocketBufferBytes = 0x40000;
constexpr int kBacklog = std::numeric_limits<int>::max();

/// A system address with the casts that the system calls want.
struct native_address {
    sockaddr_in inet{};
    socklen_t size = sizeof(inet);

    native_address() = default;
    explicit native_address(const socket_address& address) {
        inet.sin_family = AF_INET;
        inet.sin_addr.s_addr = htonl(address.host);
        inet.sin_port = htons(address.port);
    }
    sockaddr* generic() { return reinterpret_cast<sockaddr*>(&inet); }
    socket_address portable() const { return {ntohl(inet.sin_addr.s_addr), ntohs(inet.sin_port)}; }
};

/// Names are compared as the name system does, without regard to the case of ASCII letters.
bool ends_with_name(std::string_view name, std::string_view suffix) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return name.size() >= suffix.size() &&
           std::ranges::equal(name.substr(name.size() - suffix.size()), suffix, {}, lower);
}

/// "localhost" and every name under it are this machine. They are never asked of the name server: where the hosts
/// file does not list them they would go out to it, and without an answer nothing could reach a server on this machine.
bool names_this_machine(std::string_view name) {
    constexpr std::string_view kLoopbackName = "localhost", kUnderLoopback = ".localhost";
    return (name.size() == kLoopbackName.size() && ends_with_name(name, kLoopbackName)) ||
           (name.size() > kUnderLoopback.size() && ends_with_name(name, kUnderLoopback));
}

std::optional<std::uint32_t> look_up_host(const std::string& name) {
    if (name.empty()) return INADDR_ANY;
    if (names_this_machine(name)) return INADDR_LOOPBACK;
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
    native_address first;
    std::memcpy(&first.inet, found->ai_addr, sizeof(first.inet));
    freeaddrinfo(found);
    return first.portable().host;
}

std::optional<std::uint16_t> look_up_port(const std::string& text, const char* protocolName) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 0);
    if (!text.empty() && *end == '\0') {
        if (!std::in_range<std::uint16_t>(number)) return std::nullopt;
        return static_cast<std::uint16_t>(number);
    }
    servent service{};
    servent* found = nullptr;
    std::array<char, 1024> strings;
    getservbyname_r(text.c_str(), protocolName, &service, strings.data(), strings.size(), &found);
    if (found == nullptr) return std::nullopt;
    return ntohs(static_cast<std::uint16_t>(found->s_port));
}

tcp_socket::transfer to_transfer(ssize_t count) {
    if (count > 0) return {.bytes = static_cast<std::size_t>(count)};
    if (count == 0) return {.status = step_result::peer_closed};
    return {.status = errno == EAGAIN || errno == EINTR ? step_result::ok : step_result::socket_error};
}

}  // namespace

result resolve(socket_address& address, const std::string& host, const std::string& port, const char* protocolName) {
    address = {};
    const auto hostNumber = look_up_host(host);
    if (!hostNumber) return result::host_not_found;
    const auto portNumber = look_up_port(port, protocolName);
    if (!portNumber) return result::service_not_found;
    address = {*hostNumber, *portNumber};
    return result::ok;
}

tcp_socket::~tcp_socket() {
    const int earlierError = errno;
    if (is_open()) ::close(descriptor_);
    errno = earlierError;
}

tcp_socket tcp_socket::open(int flags) {
    tcp_socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
    const auto set = [&socket](int level, int option, int value) {
        setsockopt(socket.descriptor_, level, option, &value, sizeof(value));
    };
    // Lets a restarted server bind while connections of its last run linger. A second listener on a port that is
    // listened to still fails: were the port shared (SO_REUSEPORT), the second would take a part of the first's
    // clients.
    set(SOL_SOCKET, SO_REUSEADDR, 1);
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(SOL_SOCKET, SO_RCVBUF, kSocketBufferBytes);
    set(SOL_SOCKET, SO_SNDBUF, kSocketBufferBytes);
    set(IPPROTO_TCP, TCP_NODELAY, 1);
    return socket;
}

tcp_socket tcp_socket::listen(const socket_address& address) {
    tcp_socket socket = open(SOCK_NONBLOCK);
    native_address local(address);
    if (::bind(socket.descriptor_, local.generic(), local.size) != 0) return {};
    if (::listen(socket.descriptor_, kBacklog) != 0) return {};
    return socket;
}

tcp_socket tcp_socket::connect(const socket_address& address) {
    tcp_socket socket = open(0);
    native_address remote(address);
    if (::connect(socket.descriptor_, remote.generic(), remote.size) != 0) return {};
    return socket;
}

// The accepted socket inherits the listener's options.
tcp_socket tcp_socket::accept(socket_address& peer) const {
    native_address remote;
    tcp_socket socket(::accept4(descriptor_, remote.generic(), &remote.size, SOCK_CLOEXEC));
    peer = remote.portable();
    return socket;
}

tcp_socket::transfer tcp_socket::receive(byte_span bytes) const {
    return to_transfer(::recv(descriptor_, bytes.data(), bytes.size(), MSG_DONTWAIT));
}

tcp_socket::transfer tcp_socket::send(byte_view bytes) const {
    return to_transfer(::send(descriptor_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
}

void tcp_socket::shut_down_sending() const {
    ::shutdown(descriptor_, SHUT_WR);
}

socket_address tcp_socket::local_address() const {
    native_address local;
    getsockname(descriptor_, local.generic(), &local.size);
    return local.portable();
}

socket_poller::socket_poller() = default;
socket_poller::~socket_poller() = default;

void socket_poller::reserve(std::size_t sockets) {
    entries_.reserve(sockets);
}

void socket_poller::clear() {
    entries_.clear();
}

void socket_poller::add(const tcp_socket& socket) {
    entries_.push_back({.fd = socket.descriptor_, .events = POLLIN});
}

void socket_poller::poll() {
    if (!entries_.empty()) ::poll(entries_.data(), entries_.size(), 0);
}

bool socket_poller::ready(std::size_t index) const {
    return entries_[index].revents != 0;
}

}  // namespace orv
