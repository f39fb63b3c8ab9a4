#include "netengine/host/server_key_exchange_task.h"

#include "netengine/host/host_messages.h"

namespace orv_qsp {
namespace {

constexpr std::uint32_t kTimeLimitSeconds = 30;

}  // namespace

server_key_exchange_task::server_key_exchange_task(host_protocol& host, orv::connection& connection)
    : host_(host),
      connection_(connection),
      callback_(
          host.connection_callbacks().add(orv::MemberCallback(this, &server_key_exchange_task::on_client_message))),
      timeLimit_(kTimeLimitSeconds) {}

bool server_key_exchange_task::run() {
    if (stage_ == stage::admitted || !connection_.is_connected()) return true;
    if (timeLimit_.passed()) {
        refuse(message_id::kEntryRefused, refusal::kUnavailable);
    } else if (stage_ == stage::making_offer) {
        make_offer();
    }
    return false;
}

void server_key_exchange_task::finish() {
    host_.connection_callbacks().remove(callback_);
    if (lobbyRequest_) host_.cancel_reply(*lobbyRequest_);
}

bool server_key_exchange_task::on_client_message(const connection_message_argument& argument) {
    if (connection_ != argument.connection) return false;
    const std::uint16_t id = argument.message.id();
    if (stage_ == stage::awaiting_key && id == message_id::kKeyRequest) {
        agree_on_key(argument.message);
    } else if (stage_ == stage::awaiting_entry_request && id == message_id::kEntryRequest) {
        ask_lobby();
    } else {
        return false;
    }
    return true;
}

bool server_key_exchange_task::on_lobby_reply(const client_message_argument& argument) {
    if (!connection_.is_connected()) return true;
    const parser& answer = argument.message;
    if (answer.id() == message_id::kAdmitOk) {
        const std::uint32_t value = answer.read<contents_value_body>().value;
        reply(message_id::kEntryOk, entry_grant{.sessionValue = value, .serverNumber = host_.server_number()});
        host_.register_contents(value, connection_.get(), lobby_);
        stage_ = stage::admitted;
    } else {
        const bool hasCode = answer.id() == message_id::kAdmitRefused;
        refuse(message_id::kEntryRefused, hasCode ? answer.read<refusal>().code : refusal::kUnavailable);
    }
    return true;
}

void server_key_exchange_task::make_offer() {
    if (!agreement_.choose_parameters()) return refuse(message_id::kOpenRefused, refusal::kUnavailable);
    reply(message_id::kOpenOk, key_offer{.generator = orv::key_agreement::kGenerator,
                                         .prime = agreement_.prime(),
                                         .publicValue = agreement_.public_value()});
    stage_ = stage::awaiting_key;
}

void server_key_exchange_task::agree_on_key(const parser& answer) {
    const auto secret = agreement_.shared_secret(answer.read<key_answer>().publicValue);
    if (!secret) return refuse(message_id::kKeyRefused, refusal::kUnavailable);
    connection_.get()->set_cipher_key(*secret, *secret);
    connection_.get()->set_mode(orv::cipher_mode::both);
    reply(message_id::kKeyOk);
    stage_ = stage::awaiting_entry_request;
}

void server_key_exchange_task::ask_lobby() {
    const auto lobby = host_.first_session(server_kind::lobby);
    if (!lobby) return refuse(message_id::kEntryRefused, refusal::kUnavailable);
    lobby_ = *lobby;
    lobbyRequest_ = host_.request(lobby_, message_id::kAdmitRequest, {},
                                  orv::MemberCallback(this, &server_key_exchange_task::on_lobby_reply));
    stage_ = stage::awaiting_lobby;
}

void server_key_exchange_task::reply(std::uint16_t id, in_param record) {
    host_.send_to_connection(*connection_.get(), kNoSessionValue, id, record);
}

// A refused connection is closed as well as told: without a key it can carry nothing, and left open by its client
// it would hold one of the server's records for good.
void server_key_exchange_task::refuse(std::uint16_t id, std::uint16_t code) {
    reply(id, refusal{code});
    connection_.get()->close();
}

}  // namespace orv_qsp
