#include "updater/protocol/update_protocol.h"

#include <algorithm>
#include <array>

#include "core/util/debug.h"
#include "netengine/client/keep_alive_task.h"
#include "updater/protocol/update_messages.h"

using namespace update_message;
using orv_qsp::session_status;

namespace {

std::unique_ptr<orv_qsp::client_protocol> gNetworkManager;

constexpr std::array kOpeningReplies{Opened::kId,     OpenRefused::kId, KeyAnswer::kId,
                                     KeyRefused::kId, CipherOn::kId,    CipherRefused::kId};

BigNumber Trimmed(const orv::key_agreement::number& number) {
    return {{std::ranges::find_if(number, std::identity()), number.end()}};
}

/// Opens the connection: each step takes the answer to one request and sends the next.
class SystemSession final : public orv_qsp::task {
public:
    explicit SystemSession(orv_qsp::session& session)
        : session_(session), callback_(session.add_callback(orv::MemberCallback(this, &SystemSession::OnReply))) {
        OpeningMessages::regist(session_);
    }

    bool run() override {
        if (failed_ || session_.connection_state() != orv::connection_state::connected)
            return End(session_status::closed);
        if (waiting_) return false;
        switch (lastRequest_) {
            case OpenRequest::kId: OfferKey(); break;
            case KeyRequest::kId: AskForCipher(); break;
            case CipherRequest::kId:
                session_.add_task(std::make_unique<orv_qsp::keep_alive_task>(session_));
                return End(session_status::ready);
            default: Request(OpenRequest::kId); break;
        }
        return false;
    }

    void finish() override {
        OpeningMessages::unregist(session_);
        session_.remove_callback(callback_);
    }

private:
    bool End(session_status status) {
        session_.set_state(status);
        return true;
    }

    void Request(std::uint16_t id, orv_qsp::in_param record = {}) {
        session_.send(id, record);
        lastRequest_ = id;
        waiting_ = true;
    }

    void OfferKey() {
        failed_ = !agreement_.choose_parameters();
        if (failed_) return;
        Request(KeyRequest::kId, KeyOffer{orv::key_agreement::kGenerator, Trimmed(agreement_.prime()),
                                          Trimmed(agreement_.public_value())});
    }

    // The server may encipher its answer already, but reads plain frames until it has given it.
    void AskForCipher() {
        session_.connection()->set_cipher_key(*secret_, *secret_);
        session_.connection()->set_mode(orv::cipher_mode::decipher);
        Request(CipherRequest::kId);
    }

    // While a request waits, every reply of the opening counts, and only the grant of that request lets it go on. A
    // refusal of any request ends it, and so does the grant of another: taken, that would carry on with a key that
    // was never agreed, or switch on enciphering before there is a key.
    bool OnReply(const orv_qsp::client_message_argument& argument) {
        const orv_qsp::parser& reply = argument.message;
        if (!waiting_ || std::ranges::find(kOpeningReplies, reply.id()) == kOpeningReplies.end()) return false;

        waiting_ = false;
        failed_ = reply.id() != lastRequest_ + 1;
        if (failed_) return true;
        if (const auto opened = As<Opened>(reply)) session_.set_value(opened->value);
        if (const auto answer = As<KeyAnswer>(reply)) {
            secret_ = agreement_.shared_secret(answer->bytes);
            failed_ = !secret_;
        }
        if (reply.id() == CipherOn::kId) session_.connection()->set_mode(orv::cipher_mode::both);
        return true;
    }

    orv_qsp::session& session_;
    orv::callback_handle callback_;
    orv::key_agreement agreement_;
    std::optional<std::vector<std::uint8_t>> secret_;
    std::uint16_t lastRequest_ = 0;
    bool waiting_ = false;
    bool failed_ = false;
};

}  // namespace

UpdateProtocol::UpdateProtocol(orv_qsp::client_protocol& owner) : session(owner, orv_qsp::kNoSessionValue) {
    set_error_handler([](const std::runtime_error& error) { DebugOutputF("%s\n", error.what()); });
}

bool UpdateProtocol::connect(const std::string& host, const std::string& port) {
    if (!session::connect(host, port)) return false;
    add_task(std::make_unique<SystemSession>(*this));
    RegisterFactories();
    return true;
}

void UpdateProtocol::RegisterFactories() {
    Messages::regist(*this);
}

void UpdateProtocol::Close() {
    if (status() == session_status::ready) send_close();
    disconnect();
    close();
}

orv_qsp::client_protocol& GetNetworkManager() {
    if (!gNetworkManager) gNetworkManager = orv_qsp::create_client_protocol();
    return *gNetworkManager;
}

void ReleaseNetworkManager() {
    gNetworkManager.reset();
}
