#include "netengine/host/host_protocol_lobby.h"

#include "netengine/host/host_messages.h"

namespace orv_qsp {

class host_protocol_lobby::listener_task final : public task {
public:
    listener_task(host_protocol_lobby& lobby, endpoint listen, host_object& object)
        : lobby_(lobby), listen_(std::move(listen)), object_(object) {}

    bool run() override {
        if (orv::net_listen(lobby_.sockets(), listen_.host, listen_.port) != orv::result::ok) {
            throw std::runtime_error("ロビーサーバーはリスンポートのオープンに失敗！");
        }
        lobby_.attach(object_);
        return true;
    }

private:
    host_protocol_lobby& lobby_;
    endpoint listen_;
    host_object& object_;
};

bool host_protocol_lobby::start(const lobby_settings& settings, host_object& object) {
    if (open(settings.serverNumber, 1, settings.connections, settings.sendPoolBytes, settings.receivePoolBytes) !=
        orv::result::ok) {
        return false;
    }
    tasks().add(std::make_unique<listener_task>(*this, settings.listen, object));
    connection_callbacks().add(orv::MemberCallback(this, &host_protocol_lobby::on_link_request));
    session_callbacks().add(orv::MemberCallback(this, &host_protocol_lobby::on_relay_message));
    admission_messages::regist(*this);
    link_messages::regist(*this);
    return true;
}

void host_protocol_lobby::stop() {
    host_protocol::stop();
    admission_messages::unregist(*this);
    link_messages::unregist(*this);
}

bool host_protocol_lobby::on_link_request(const connection_message_argument& argument) {
    if (argument.message.id() != message_id::kLinkRequest) return false;
    const reply_key key = argument.message.value();
    if (nextRelayNumber_ == kNoServer) {
        send_to_connection(argument.connection, key, message_id::kLinkRefused, refusal{refusal::kUnavailable});
        return true;
    }
    const std::uint16_t relay = nextRelayNumber_++;
    register_session(relay, server_kind::relay, argument.connection);
    send_to_session(relay, key, message_id::kLinkOk, link_grant{.lobbyNumber = server_number(), .relayNumber = relay});
    return true;
}

bool host_protocol_lobby::on_relay_message(const session_message_argument& argument) {
    const parser& message = argument.message;
    if (message.id() == message_id::kAdmitRequest && message.destination() == server_number()) {
        admit_client(argument.sessionNumber, message.value());
        return true;
    }
    // The object hears of a closed client too.
    if (message.id() == message_id::kContentsClosed) remove_contents(message.read<contents_value_body>().value);
    return false;
}

void host_protocol_lobby::admit_client(std::uint16_t relay, reply_key key) {
    if (nextContentsValue_ == kNoSessionValue) {
        send_to_session(relay, key, message_id::kAdmitRefused, refusal{refusal::kUnavailable});
        return;
    }
    const std::uint32_t value = nextContentsValue_++;
    register_contents(value, nullptr, relay);
    send_to_session(relay, key, message_id::kAdmitOk, contents_value_body{value});
}

}  // namespace orv_qsp
