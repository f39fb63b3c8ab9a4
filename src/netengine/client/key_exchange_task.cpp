#include "netengine/client/key_exchange_task.h"

#include "netengine/client/keep_alive_task.h"

namespace orv_qsp {
namespace {

/// A reply's id differs from its request's only in the low four bits.
constexpr std::uint16_t kGroupMask = 0xfff0;

}  // namespace

key_exchange_task::key_exchange_task(secure_session& session)
    : session_(session), callback_(session.add_callback(orv::MemberCallback(this, &key_exchange_task::on_reply))) {
    key_exchange_messages::regist(session_);
}

bool key_exchange_task::run() {
    if (refusal_) return fail(refusal_->code);
    if (session_.connection_state() != orv::connection_state::connected) return fail(refusal::kConnectionLost);
    if (waiting_) return false;

    if (!lastRequest_) {
        request(message_id::kOpenRequest);
        return false;
    }
    switch (*lastRequest_) {
        case message_id::kOpenRequest: return agree_on_key(*session_.connection());
        case message_id::kKeyRequest: return ask_for_entry(*session_.connection());
        default: return enter();
    }
}

void key_exchange_task::finish() {
    key_exchange_messages::unregist(session_);
    session_.remove_callback(callback_);
}

bool key_exchange_task::on_reply(const client_message_argument& argument) {
    const parser& reply = argument.message;
    if ((reply.id() & kGroupMask) != lastRequest_) return false;
    switch (reply.id()) {
        case message_id::kOpenOk: reply.get_param(offer_); break;
        case message_id::kKeyOk: break;
        case message_id::kEntryOk: reply.get_param(grant_); break;
        case message_id::kOpenRefused:
        case message_id::kKeyRefused:
        case message_id::kEntryRefused: refusal_ = reply.read<refusal>(); break;
        default: return false;
    }
    waiting_ = false;
    return true;
}

void key_exchange_task::request(std::uint16_t id, in_param record) {
    session_.send(id, record);
    lastRequest_ = id;
    waiting_ = true;
}

bool key_exchange_task::agree_on_key(orv::connection& connection) {
    orv::key_agreement agreement;
    if (!agreement.accept_parameters(offer_.prime, offer_.generator)) return fail(refusal::kUnavailable);
    const auto secret = agreement.shared_secret(offer_.publicValue);
    if (!secret) return fail(refusal::kUnavailable);

    // The server has no key until it has read our value, so that still travels in a plain frame.
    connection.set_cipher_key(*secret, *secret);
    connection.set_mode(orv::cipher_mode::decipher);
    request(message_id::kKeyRequest, key_answer{agreement.public_value()});
    return false;
}

bool key_exchange_task::ask_for_entry(orv::connection& connection) {
    connection.set_mode(orv::cipher_mode::both);
    request(message_id::kEntryRequest);
    return false;
}

bool key_exchange_task::enter() {
    session_.set_value(grant_.sessionValue);
    session_.set_server_number(grant_.serverNumber);
    session_.set_state(session_status::ready);
    session_.add_task(std::make_unique<keep_alive_task>(session_));
    return true;
}

bool key_exchange_task::fail(std::uint16_t code) {
    session_.fail(code);
    return true;
}

}  // namespace orv_qsp
