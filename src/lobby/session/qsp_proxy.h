#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/session/events.h"
#include "netengine/client/client_protocol.h"

namespace lobby {

/// The one connection to the lobby server: it sends the requests, keeps who and where the player is, and turns each
/// received message into an event. Texts are UTF-8. One thread uses it.
///
/// A request that needs a login, or the administrator's rights, is silently dropped without them.
class qsp_proxy {
public:
    explicit qsp_proxy(SessionOwner& owner);
    ~qsp_proxy();
    qsp_proxy(const qsp_proxy&) = delete;
    qsp_proxy& operator=(const qsp_proxy&) = delete;

    void SetServer(const std::string& address, const std::string& port);
    void SetAccount(const std::string& name, const std::string& password);
    void SetAdministrator(bool administrator) { administrator_ = administrator; }
    /// The client is logged in from here on.
    void SetLoginId(int loginId, const std::string& handleName);
    void SetRoom(int room, int memberId);

    /// Blocks until the server has admitted or turned away the connection. It connects only once in a run.
    bool EnsureConnected();
    void DisconnectIfConnected();

    /// To be called every 100 ms, also under a modal window that one of its own events has opened.
    void Poll();

    bool IsConnected() const { return connected_; }
    bool IsLoggedIn() const { return connected_ && loggedIn_; }
    bool IsAdministrator() const { return administrator_; }
    int LoginId() const { return loginId_; }
    const std::string& HandleName() const { return handleName_; }
    int RoomNumber() const { return room_; }
    int MemberId() const { return memberId_; }

    void SendLogin();
    void SendLogout();
    /// Not while an earlier list is still arriving.
    void SendSessionListRequest();
    void SendCreateSession(const NewRoom& room);
    void SendJoinSession(int room, const std::string& password);
    void SendLeaveSession(int room, int memberId);
    void SendDeleteSession(int room, int memberId, const std::string& password);
    void SendGameStart();
    void SendSessionStateRequest();

    /// A line that starts with '/' is a command, and never goes out as chat.
    void SendChatOrCommand(Channel channel, const std::string& text, Colour colour);

private:
    using Event = std::function<void(LobbyEvents&)>;

    // The connection.
    bool Connect();
    void RegisterMessages();
    void Disconnect();
    void RunClosingRounds();
    void Receive();
    void DeliverEvents();

    // Requests.
    template <class Message>
    void Send(const typename Message::body_type& payload) {
        if (session_ != nullptr) session_->send(Message::kId, payload);
    }
    bool MayAdminister() const { return IsLoggedIn() && administrator_; }
    void SendChat(Channel channel, const std::string& text, Colour colour);
    void SendStatusRequest();
    void SendServerInfoRequest();
    void SendUserListRequest();
    void SendAdminDisconnect(int scope, int loginId, int value);
    void SendAdminControl(AdminControl command, const std::string& text, int value);
    void SendAdminSystemMessage(int targetKind, int room, const std::string& name, const std::string& text);
    void SendAdminCountdown(bool start, const std::string& dateTime, const std::string& text);

    // Commands. Words that were not typed are empty.
    using Words = std::vector<std::string>;
    static bool IsAdminCommand(const std::string& text) { return text.starts_with('/'); }
    void RunAdminCommand(const std::string& commandLine);
    void RunMaintenance(const Words& words);
    void RunAnnounce(const Words& words);
    void RunDisconnect(const Words& words);
    void RunCountdown(const Words& words);

    // Receiving. A message lasts only for the callback, so its event takes a copy and waits in `events_`.
    bool OnMessage(const orv_qsp::client_message_argument& argument);
    Event Translate(const orv_qsp::parser& message);
    Event OnRoomRecord(const send_session_list& record);
    Event OnLoginResult(const res_login& reply);
    Event OnLeaveResult(int code);
    Event Error(ErrorCode code);

    SessionOwner& owner_;
    std::unique_ptr<orv_qsp::client_protocol> protocol_;
    orv_qsp::secure_session* session_ = nullptr;
    std::optional<orv::callback_handle> callback_;
    std::deque<Event> events_;
    int deliveryDepth_ = 0;

    std::string address_ = "localhost";
    std::string port_ = "49010";
    std::string accountName_;
    std::string password_;
    bool administrator_ = false;

    bool connectedOnce_ = false;
    bool connected_ = false;
    bool loggedIn_ = false;
    bool roomListRequested_ = false;
    std::int64_t lastStatusRequest_ = 0;  ///< Whole seconds since 1970.

    int loginId_ = kNobody;
    std::string handleName_;
    int room_ = kNoRoom;
    int memberId_ = kNobody;
};

}  // namespace lobby
