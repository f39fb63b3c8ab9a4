#include "support/room/lagging_proxy.h"

#include <deque>
#include <random>
#include <vector>

namespace test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kLeastDelayMs = 80;
constexpr int kMostDelayMs = 120;
constexpr std::size_t kLongestPiece = 150;

orv::socket_address Loopback(std::uint16_t port) {
    orv::socket_address address;
    orv::resolve(address, "127.0.0.1", std::to_string(port));
    return address;
}

/// One direction of the line.
class Lane {
public:
    Lane(const orv::tcp_socket& from, const orv::tcp_socket& to) : from_(from), to_(to) {}

    /// False once either end has gone.
    bool Pump() { return TakeIn() && HandOn(); }

private:
    struct Piece {
        Clock::time_point due;
        std::vector<std::uint8_t> bytes;
    };

    bool TakeIn() {
        for (;;) {
            std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(1, kLongestPiece)(random_));
            const orv::tcp_socket::transfer got = from_.receive(bytes);
            if (got.status != orv::step_result::ok) return !pieces_.empty();
            if (got.bytes == 0) return true;
            bytes.resize(got.bytes);
            const milliseconds delay(std::uniform_int_distribution(kLeastDelayMs, kMostDelayMs)(random_));
            pieces_.push_back({Clock::now() + delay, std::move(bytes)});
        }
    }

    bool HandOn() {
        while (!pieces_.empty() && pieces_.front().due <= Clock::now()) {
            std::vector<std::uint8_t>& bytes = pieces_.front().bytes;
            const orv::tcp_socket::transfer sent = to_.send(bytes);
            if (sent.status != orv::step_result::ok) return false;
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(sent.bytes));
            if (!bytes.empty()) break;
            pieces_.pop_front();
        }
        return true;
    }

    const orv::tcp_socket& from_;
    const orv::tcp_socket& to_;
    std::deque<Piece> pieces_;
    std::minstd_rand random_;
};

}  // namespace

orv::tcp_socket ListenOnFreePort() {
    return orv::tcp_socket::listen(Loopback(0));
}

LaggingProxy::LaggingProxy(std::uint16_t serverPort)
    : listener_(ListenOnFreePort()),
      port_(listener_.local_address().port),
      thread_([this, serverPort](const std::stop_token& stop) { Serve(stop, serverPort); }) {}

void LaggingProxy::Serve(const std::stop_token& stop, std::uint16_t serverPort) const {
    const auto goOn = [&] {
        std::this_thread::sleep_for(milliseconds(2));
        return !stop.stop_requested();
    };

    orv::tcp_socket client;
    for (orv::socket_address address; !client.is_open(); client = listener_.accept(address)) {
        if (!goOn()) return;
    }
    const orv::tcp_socket server = orv::tcp_socket::connect(Loopback(serverPort));
    Lane up(client, server), down(server, client);
    while (up.Pump() && down.Pump() && goOn()) {
    }
}

}  // namespace test
