#pragma once

#include <map>

#include "lobby/app/game_launch.h"
#include "lobby/app/lobby_client_app.h"
#include "lobby/app/main_view.h"

namespace lobby {

/// The rules of the main window, apart from its controls: what each button does, what each event from the server
/// changes, and what is to be shown.
///
/// Events keep arriving while a prompt is open, so nothing holds on to a `Room` of the list across one.
class LobbyDesk final : public LobbyEvents {
public:
    /// Becomes the application's main window until it ends. The view is not called before this returns.
    LobbyDesk(CLobbyClientApp& app, MainView& view);
    /// Closes the connection.
    ~LobbyDesk() override;

    const Panel& GetPanel() const { return panel_; }
    const Room* FindRoom(int number) const;

    // What the player does.
    void Login();
    void Exit();
    void CreateOrDeleteRoom();
    void JoinOrShowRoom();
    void LeaveRoom();
    void StartGame();
    void SendChat(const std::string& line);
    void SelectChannel(Channel channel);
    void ChooseTextColour();
    void EditOptions();
    void OnRoomSelectionChanged();

    // What the server says.
    void OnLoginOk(int loginId, const std::string& name) override;
    void ShowAnnouncement(const std::string& announcement) override;
    void RequestLogin() override { view_.PostLoginRequest(); }
    void OnServerLogout(int code) override;
    void OnRoomInfo(const Room& room) override;
    void OnRoomRemoved(int room) override;
    void OnRoomCreated(int room, int memberId) override;
    void OnRoomJoined(int room, int memberId) override;
    void OnRoomLeft(int code) override;
    void OnRoomDeleted() override;
    void OnGameStartNotice(int value, GameStart state) override;
    void OnMemberNotice(MemberNotice kind, int room, int loginId, const std::string& name) override;
    void OnServerEvent(ServerEvent code, int first, int second) override;
    void OnChatLine(std::uint32_t channel, int room, const std::string& name, const std::string& line,
                    Colour colour) override;
    void AddSystemLine(Channel list, const std::string& line) override;
    void ShowUserLine(const user_information& user) override;
    void OnPopulation(int users, int rooms) override;

private:
    /// The panel, for a change that the view will hear of.
    Panel& ChangePanel();
    void End();

    // Rooms.
    bool InRoom() const { return session_.RoomNumber() != kNoRoom; }
    const Room* OwnRoom() const { return FindRoom(session_.RoomNumber()); }
    bool OwnsRoom() const;
    void CreateRoom();
    void JoinSelectedRoom();
    /// Shows the own room with a question; false unless the player agrees and is still in that room.
    bool ConfirmOnOwnRoom(const char* question, const char* warningWhileRunning, const char* okCaption);
    void EnterRoom(int room, int memberId);
    void ShowOwnRoom();
    void ShowMembers();
    void ClearSelection();

    // The game.
    void ShowGameState(const Room& room);
    void OnGameNotRunning();
    void OnHostStarted();
    void OnRoomState(RoomState state);
    void OnMemberLaunching(int room, int loginId, const std::string& name);
    void MarkMember(int loginId, MemberPhase phase);
    bool LaunchGameClient(const GameCommand& command);

    // Chat.
    static std::string Framed(const std::string& line) { return "=== " + line + " ==="; }
    void AddEntry(Channel list, const ChatEntry& entry);
    void AddNotice(const std::string& line);

    CLobbyClientApp& app_;
    qsp_proxy& session_;
    Settings& settings_;
    Prompts& prompts_;
    MainView& view_;

    Panel panel_;
    std::map<int, Room> rooms_;

    bool gameLaunched_ = false;  ///< This client has started the game for its room.
    bool ownerReady_ = false;    ///< The owner has heard once that the game is not running.
    bool hostStarted_ = false;   ///< The owner's launch was announced, and the room's record has yet to follow.
    bool logoutRequested_ = false;
};

}  // namespace lobby
