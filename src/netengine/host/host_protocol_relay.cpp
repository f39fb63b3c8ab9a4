#include "netengine/host/host_protocol_relay.h"

#include "netengine/host/host_messages.h"
#include "netengine/host/server_key_exchange_task.h"
#include "netengine/message/parser_abstract.h"

namespace orv_qsp {

/// Listens, links to the lobby, and then sets the relay going.
class host_protocol_relay::start_task final : public task {
public:
    start_task(host_protocol_relay& relay, relay_settings settings, host_object& object)
        : relay_(relay), settings_(std::move(settings)), object_(object) {}

    bool run() override {
        if (!begun_) {
            begun_ = true;
            listen();
            ask_for_link();
            return false;
        }
        if (linked_) {
            relay_.begin_relaying(object_);
            return true;
        }
        if (!link_.is_connected()) throw std::runtime_error("リレーサーバーはコンテンツサーバーに接続失敗！");
        return false;
    }

private:
    void listen() {
        if (orv::net_listen(relay_.sockets(), settings_.listen.host, settings_.listen.port) != orv::result::ok) {
            throw std::runtime_error("リレーサーバーはリスンポートのオープンに失敗！");
        }
    }

    void ask_for_link() {
        orv::connection* made = nullptr;
        orv::net_connect(relay_.sockets(), settings_.lobby.host, settings_.lobby.port, made);
        if (made == nullptr) return;
        link_ = *made;
        relay_.request(*made, message_id::kLinkRequest, {}, orv::MemberCallback(this, &start_task::on_link_reply));
    }

    bool on_link_reply(const client_message_argument& argument) {
        linked_ = argument.message.id() == message_id::kLinkOk;
        if (linked_) {
            const auto grant = argument.message.read<link_grant>();
            relay_.register_session(grant.lobbyNumber, server_kind::lobby, *link_.get());
            relay_.set_server_number(grant.relayNumber);
            relay_.lobbyLink_ = grant.lobbyNumber;
        } else {
            link_.get()->close();
        }
        return true;
    }

    host_protocol_relay& relay_;
    relay_settings settings_;
    host_object& object_;
    orv::connection_ref link_;
    bool begun_ = false;
    bool linked_ = false;
};

host_protocol_relay::~host_protocol_relay() {
    stop();
}

bool host_protocol_relay::start(const relay_settings& settings, host_object& object) {
    const auto connections = static_cast<std::uint16_t>(settings.clients + 1);
    if (start(connections, settings.sendPoolBytes, settings.receivePoolBytes) != orv::result::ok) return false;
    clientAllowance_ = settings.clientAllowance;
    tasks().add(std::make_unique<start_task>(*this, settings, object));
    watch_keep_alives();
    connection_callbacks().add(orv::MemberCallback(this, &host_protocol_relay::on_open_request));
    session_callbacks().add(orv::MemberCallback(this, &host_protocol_relay::on_notice));
    admission_messages::regist(*this);
    link_messages::regist(*this);
    key_exchange_messages::regist(*this);
    return true;
}

void host_protocol_relay::stop() {
    host_protocol::stop();
    admission_messages::unregist(*this);
    link_messages::unregist(*this);
    key_exchange_messages::unregist(*this);
    opening_.clear();
    allowances_.clear();
    lobbyLink_ = kNoServer;
}

// The object comes first, so that it can keep a message from being forwarded.
void host_protocol_relay::begin_relaying(host_object& object) {
    attach(object);
    client_callbacks().add(orv::MemberCallback(this, &host_protocol_relay::forward));
}

bool host_protocol_relay::on_open_request(const connection_message_argument& argument) {
    if (argument.message.id() != message_id::kOpenRequest) return false;
    std::erase_if(opening_, [](const orv::connection_ref& earlier) { return earlier.get() == nullptr; });
    // A second request is not taken, so the connection is closed: each answer costs a new prime, and a connection that
    // asks again instead of answering has no key and can carry nothing.
    if (!opening_.insert(argument.connection).second) return false;
    tasks().add(std::make_unique<server_key_exchange_task>(*this, argument.connection));
    return true;
}

bool host_protocol_relay::on_notice(const session_message_argument& argument) {
    const parser& notice = argument.message;
    if (notice.destination() != server_number()) return false;
    switch (notice.id()) {
        case message_id::kSessionClosed:
        case message_id::kShutdown: shutdown(); break;
        case message_id::kContentsClosed:
            if (argument.sessionNumber == kNoServer) report_closed(notice.read<contents_value_body>().value);
            break;
        case message_id::kAdmitOk:
            // The client left while the lobby was being asked.
            if (const auto grant = notice.read<contents_value_body>(); !find_contents(grant.value)) {
                report_closed(grant.value);
            }
            break;
        default: break;
    }
    return false;
}

// The head alone says where a message goes: one addressed to this relay goes down to the client that its value
// names, anything else goes up to the lobby. A client cannot reach another this way, since its messages are heard
// only under its own value; and the lobby puts this relay's number on all that it sends down, so nothing of the
// lobby's goes round between the two.
bool host_protocol_relay::forward(const routed_message_argument& argument) {
    const parser& message = argument.message;
    if (message.id() < message_id::kFirstApplication) return false;
    if (argument.link == kNoServer && !within_allowance(message)) return true;
    auto copy = parser_abstract::copy_of(message);
    if (message.destination() == server_number()) {
        post_to_contents(message.value(), std::move(copy));
    } else {
        copy->set_destination(lobbyLink_);
        post_to_session(lobbyLink_, std::move(copy));
    }
    return true;
}

bool host_protocol_relay::within_allowance(const parser& message) {
    if (!clientAllowance_) return true;
    if (allowances_.try_emplace(message.value(), *clientAllowance_).first->second.spend(message.length())) return true;
    if (const contents_record* client = find_contents(message.value())) client->connection.get()->drop();
    return false;
}

void host_protocol_relay::report_closed(std::uint32_t value) {
    allowances_.erase(value);
    send_to_session(lobbyLink_, value, message_id::kContentsClosed, contents_value_body{value});
}

}  // namespace orv_qsp
