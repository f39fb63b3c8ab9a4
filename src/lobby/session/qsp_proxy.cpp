// The life of the connection.

#include "lobby/session/qsp_proxy.h"

#include <utility>

#include "lobby/messages/messages.h"
#include "lobby/util/local_time.h"
#include "lobby/util/trace_log.h"
#include "netengine/os/thread.h"

namespace lobby {
namespace {

using orv_qsp::session_status;

constexpr std::size_t kPoolBytes = 1 << 20;
constexpr std::size_t kMaxAddressBytes = 127;
constexpr std::uint32_t kConnectPollMilliseconds = 100;
constexpr int kMaxUpdatesPerPoll = 32;
constexpr int kClosingRounds = 8;
constexpr std::uint32_t kClosingRoundMilliseconds = 10;
constexpr std::int64_t kStatusIntervalSeconds = 3;
constexpr int kTraceLevel = 6;

void Trace(const char* text, int line = __builtin_LINE()) {
    traceLog.log(kTraceLevel, "%s : %s(%d)\n", text, "qsp_proxy", line);
}

}  // namespace

qsp_proxy::qsp_proxy(SessionOwner& owner) : owner_(owner), protocol_(orv_qsp::create_client_protocol()) {
    // A protocol that did not start shows itself later, as a connect that fails.
    protocol_->start(1, kPoolBytes, kPoolBytes);
}

qsp_proxy::~qsp_proxy() {
    if (session_ != nullptr) session_->disconnect();
}

void qsp_proxy::SetServer(const std::string& address, const std::string& port) {
    address_ = address.substr(0, kMaxAddressBytes);
    port_ = port.substr(0, kMaxAddressBytes);
}

void qsp_proxy::SetAccount(const std::string& name, const std::string& password) {
    accountName_ = name;
    password_ = password;
}

void qsp_proxy::SetLoginId(int loginId, const std::string& handleName) {
    loginId_ = loginId;
    handleName_ = handleName;
    loggedIn_ = true;
}

void qsp_proxy::SetRoom(int room, int memberId) {
    room_ = room;
    memberId_ = memberId;
}

bool qsp_proxy::EnsureConnected() {
    if (connectedOnce_) return session_ != nullptr;
    lastStatusRequest_ = SecondsSince1970();
    if (!Connect()) {
        std::exchange(session_, nullptr)->close();
        return false;
    }
    RegisterMessages();
    connectedOnce_ = true;
    return true;
}

bool qsp_proxy::Connect() {
    session_ = protocol_->create_session();
    // A message with an unknown id or an over-long field is lost alone.
    session_->set_error_handler([](const std::runtime_error& error) { Trace(error.what()); });
    Trace("リレーサーバーとの接続開始");
    if (!session_->connect(address_, port_)) {
        Trace("接続失敗");
        return false;
    }
    while (session_->status() == session_status::opening) {
        protocol_->update();
        orv::thread_sleep(kConnectPollMilliseconds);
    }
    const bool ready = session_->status() == session_status::ready;
    Trace(ready ? "リレーサーバーとのセッションに成功" : "リレーサーバーとのセッション失敗");
    return ready;
}

void qsp_proxy::RegisterMessages() {
    LobbyMessages::regist(*session_);
    SessionMessages::regist(*session_);
    callback_ = session_->add_callback(orv::MemberCallback(this, &qsp_proxy::OnMessage));
    connected_ = true;
    loggedIn_ = false;
}

void qsp_proxy::Poll() {
    if (!connected_) return;
    Receive();
    DeliverEvents();
    if (!connected_) return;

    if (session_->status() != session_status::ready) {
        // A server may hang up right after a refusal. Let the user read the refusal first.
        if (deliveryDepth_ > 0) return;
        connected_ = loggedIn_ = false;
        owner_.OnConnectionLost();
    } else if (loggedIn_ && SecondsSince1970() - lastStatusRequest_ > kStatusIntervalSeconds) {
        // In whole seconds, more than three is four: a request goes out about every four seconds.
        lastStatusRequest_ = SecondsSince1970();
        SendStatusRequest();
    }
}

/// An update takes in only a little, so a long room list would trickle in at one update for each poll.
void qsp_proxy::Receive() {
    for (int round = 0; round < kMaxUpdatesPerPoll; ++round) {
        const std::size_t waiting = events_.size();
        protocol_->update();
        if (events_.size() == waiting) return;
    }
}

void qsp_proxy::DeliverEvents() {
    ++deliveryDepth_;
    while (!events_.empty()) {
        const Event event = std::move(events_.front());
        events_.pop_front();
        if (LobbyEvents* window = owner_.MainWindow()) event(*window);
    }
    --deliveryDepth_;
}

void qsp_proxy::DisconnectIfConnected() {
    if (session_ == nullptr) return;
    session_->disconnect();
    Disconnect();
}

void qsp_proxy::Disconnect() {
    connected_ = loggedIn_ = false;
    LobbyMessages::unregist(*session_);
    SessionMessages::unregist(*session_);
    session_->send_close();
    RunClosingRounds();
    session_->disconnect();
    Trace("切断開始");
    RunClosingRounds();
    session_->remove_callback(*callback_);
    std::exchange(session_, nullptr)->close();
    Trace("接続終了");
}

void qsp_proxy::RunClosingRounds() {
    for (int round = 0; round < kClosingRounds; ++round) {
        protocol_->update();
        orv::thread_sleep(kClosingRoundMilliseconds);
    }
}

}  // namespace lobby
