#pragma once

#include <string>

#include "lobby/session/error_code.h"
#include "lobby/session/room.h"

namespace lobby {

/// Answers to administrator requests, and what the server asks of the client.
enum class ServerEvent {
    LogoutRequested = 128,
    ControlResult = 512,
    DisconnectResult = 513,
    ActivationResult = 514,
    SystemMessageResult = 515,
    RoomState = 768,
};

/// News of a game's session.
enum class SessionEvent { LoginOk = 256, LoginRefused = 257, ClientClosed = 258 };

/// What the server's messages mean to the main window. Texts are UTF-8. A handler may open a modal window, under
/// which later events go on arriving.
class LobbyEvents {
public:
    virtual ~LobbyEvents() = default;

    virtual void OnLoginOk(int loginId, const std::string& name) = 0;
    virtual void ShowAnnouncement(const std::string& text) = 0;
    virtual void RequestLogin() = 0;
    virtual void OnServerLogout(int code) = 0;

    virtual void OnRoomInfo(const Room& room) = 0;
    virtual void OnRoomRemoved(int room) = 0;
    virtual void OnRoomCreated(int room, int memberId) = 0;
    virtual void OnRoomJoined(int room, int memberId) = 0;
    /// `code` is 0, or -1 when the room had gone already.
    virtual void OnRoomLeft(int code) = 0;
    virtual void OnRoomDeleted() = 0;

    virtual void OnGameStartNotice(int value, GameStart state) = 0;
    virtual void OnMemberNotice(MemberNotice kind, int room, int loginId, const std::string& name) = 0;
    virtual void OnServerEvent(ServerEvent code, int first, int second) = 0;
    virtual void OnSessionEvent(SessionEvent, int /*value*/) {}

    virtual void OnChatLine(std::uint32_t channel, int room, const std::string& name, const std::string& text,
                            Colour colour) = 0;
    virtual void AddSystemLine(Channel list, const std::string& text) = 0;
    virtual void ShowUserLine(const user_information& user) = 0;
    virtual void OnPopulation(int users, int rooms) = 0;
};

/// The application, through which alone the session reaches the user.
class SessionOwner {
public:
    virtual ~SessionOwner() = default;

    /// Null before the window opens and once it has ended; events are then dropped.
    virtual LobbyEvents* MainWindow() = 0;

    virtual void ShowErrorCode(ErrorCode code) = 0;
    /// The server's own text if it sent one, else the code's.
    virtual void ShowServerNotice(ErrorCode code, const std::string& text) = 0;
    virtual void OnConnectionLost() = 0;
};

}  // namespace lobby
