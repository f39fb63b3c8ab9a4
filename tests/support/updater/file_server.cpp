#include "support/updater/file_server.h"

#include <utility>

#include "core/util/format.h"

namespace test {
namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::chrono::microseconds kIdle{200};

/// From "GET http://host:port/path HTTP/1.1". As on a real server, a query or fragment is not part of it.
std::string DecodedPath(const std::string& head) {
    const std::size_t start = head.find('/', head.find("//") + 2);
    std::string path;
    for (std::size_t i = start; i < head.find_first_of(" ?#", start); ++i) {
        if (head[i] != '%') {
            path += head[i];
        } else {
            path += static_cast<char>(std::stoi(head.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return path;
}

}  // namespace

FileServer::FileServer() : listener_(orv::tcp_socket::listen({kLoopback, 0})) {
    setenv("http_proxy", Format("http://127.0.0.1:%d", listener_.local_address().port).c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    thread_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            orv::socket_address peer;
            if (const orv::tcp_socket client = listener_.accept(peer); client.is_open()) Answer(client, stop);
            std::this_thread::sleep_for(kIdle);
        }
    });
}

FileServer::~FileServer() {
    unsetenv("http_proxy");
}

void FileServer::Answer(const orv::tcp_socket& client, std::stop_token stop) {
    const auto goesOn = [&](orv::tcp_socket::transfer moved) {
        if (moved.bytes == 0) std::this_thread::sleep_for(kIdle);
        return moved.status == orv::step_result::ok && !stop.stop_requested();
    };
    std::string head;
    while (!head.ends_with("\r\n\r\n")) {
        std::array<std::uint8_t, 1024> buffer;
        const auto received = client.receive(buffer);
        if (!goesOn(received)) return;
        head += AsText(std::span(buffer).first(received.bytes));
    }
    const std::string response = ResponseTo(head);
    for (ByteSpan rest = AsBytes(response); !rest.empty();) {
        const auto sent = client.send(rest);
        if (!goesOn(sent)) return;
        rest = rest.subspan(sent.bytes);
    }
}

std::string FileServer::ResponseTo(const std::string& head) {
    const std::scoped_lock lock(mutex_);
    lastHead_ = head;
    const std::string& path = requests_.emplace_back(DecodedPath(head));
    if (!files_.contains(path)) return "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno";

    std::string_view body = AsText(files_[path]);
    const std::string length = faults_[path] == Fault::NoLength ? "" : Format("Content-Length: %zu\r\n", body.size());
    if (faults_[path] == Fault::ShortBody) body.remove_suffix(1);
    return ("HTTP/1.1 200 OK\r\nConnection: close\r\n" + length + "\r\n").append(body);
}

void FileServer::Serve(const std::map<std::string, Bytes>& files) {
    const std::scoped_lock lock(mutex_);
    for (const auto& [path, bytes] : files) files_[path] = bytes;
}

void FileServer::Withdraw(const std::string& path) {
    const std::scoped_lock lock(mutex_);
    files_.erase(path);
}

void FileServer::Spoil(const std::string& path, Fault fault) {
    const std::scoped_lock lock(mutex_);
    faults_[path] = fault;
}

std::vector<std::string> FileServer::TakeRequests() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(requests_, {});
}

std::string FileServer::LastRequestHead() const {
    const std::scoped_lock lock(mutex_);
    return lastHead_;
}

}  // namespace test
