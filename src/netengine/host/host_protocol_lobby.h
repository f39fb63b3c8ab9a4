#pragma once

#include "netengine/host/host_protocol.h"

namespace orv_qsp {

struct lobby_settings {
    std::uint16_t serverNumber = 0;
    std::uint16_t connections = 0;
    std::size_t sendPoolBytes = 0;
    std::size_t receivePoolBytes = 0;
    endpoint listen;
};

/// The server that relays link to. It gives each relay a number and each of their clients a session value, and hands
/// the clients' messages to its object.
class host_protocol_lobby final : public host_protocol {
public:
    using host_protocol::start;

    /// The first update listens and starts the object, or throws `std::runtime_error`.
    bool start(const lobby_settings& settings, host_object& object);
    void stop() override;
    server_kind kind() const override { return server_kind::lobby; }

private:
    class listener_task;

    bool on_link_request(const connection_message_argument& argument);
    bool on_relay_message(const session_message_argument& argument);
    void admit_client(std::uint16_t relay, reply_key key);

    static constexpr std::uint16_t kFirstRelayNumber = 0x8000;

    std::uint16_t nextRelayNumber_ = kFirstRelayNumber;
    std::uint32_t nextContentsValue_ = 0;
};

inline std::unique_ptr<host_protocol_lobby> create_host_protocol_lobby() {
    return std::make_unique<host_protocol_lobby>();
}

}  // namespace orv_qsp
