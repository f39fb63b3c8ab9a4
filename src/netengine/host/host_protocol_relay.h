#pragma once

#include <map>
#include <optional>
#include <set>

#include "netengine/host/allowance.h"
#include "netengine/host/host_protocol.h"

namespace orv_qsp {

struct relay_settings {
    std::uint16_t clients = 0;
    std::size_t sendPoolBytes = 0;
    std::size_t receivePoolBytes = 0;
    endpoint listen;
    endpoint lobby;

    /// All clients share the link to the lobby, so one that sends more than this is dropped.
    std::optional<allowance> clientAllowance = std::nullopt;
};

/// The server that clients connect to. It opens their connections, has the lobby admit them, and carries
/// application messages up to the lobby and down again. It shuts down when it loses the lobby.
class host_protocol_relay final : public host_protocol {
public:
    using host_protocol::start;
    ~host_protocol_relay() override;

    /// The updates listen, link to the lobby and start the object; one of them throws `std::runtime_error` if that
    /// fails.
    bool start(const relay_settings& settings, host_object& object);
    void stop() override;
    server_kind kind() const override { return server_kind::relay; }

private:
    class start_task;

    void begin_relaying(host_object& object);
    bool on_open_request(const connection_message_argument& argument);
    bool on_notice(const session_message_argument& argument);
    bool forward(const routed_message_argument& argument);
    bool within_allowance(const parser& message);
    void report_closed(std::uint32_t value);

    std::uint16_t lobbyLink_ = kNoServer;
    std::optional<allowance> clientAllowance_;
    std::map<std::uint32_t, allowance> allowances_;  ///< By session value.

    /// Connections that have asked to be opened. Each may ask once: an answer costs a new prime.
    std::set<orv::connection_ref> opening_;
};

inline std::unique_ptr<host_protocol_relay> create_host_protocol_relay() {
    return std::make_unique<host_protocol_relay>();
}

}  // namespace orv_qsp
