// Starting the room's game, and following the members' games.

#include <utility>

#include "core/util/format.h"
#include "lobby/app/lobby_desk.h"

namespace lobby {

void LobbyDesk::ShowGameState(const Room& room) {
    Panel& panel = ChangePanel();
    if (OwnsRoom()) {
        panel.createButton = {.caption = text::kDeleteRoom, .enabled = true};
        if (room.Running()) return;
        panel.gameButton = {.caption = text::kStartGame, .enabled = true};
        panel.state = text::kCanStartGame;
    } else if (!room.Running()) {
        panel.state = text::kGameNotReady;
    } else if (gameLaunched_) {
        panel.state = text::kLaunchingGame;
    } else {
        panel.state = std::exchange(hostStarted_, false) ? text::kHostIsLaunching : text::kGameUnderWay;
    }
}

void LobbyDesk::StartGame() {
    const Room* room = OwnRoom();
    if (room == nullptr || !prompts_.Confirm(Format(text::kMemberCount, room->currentMembers, text::kAskLaunch)))
        return;

    // Members may have come or gone under the question, and the host waits for exactly as many as it is told.
    room = OwnRoom();
    if (room == nullptr) return;
    const SettingsValues& values = settings_.Values();
    const GameCommand command = OwnsRoom()
                                    ? OwnerCommand(values, session_.LoginId(), room->number, room->currentMembers)
                                    : MemberCommand(values, session_.LoginId(), room->number);
    if (!LaunchGameClient(command)) return;
    Panel& panel = ChangePanel();
    panel.state = text::kLaunchingGame;
    panel.gameButton.enabled = false;
}

void LobbyDesk::OnGameStartNotice(int, GameStart state) {
    if (state == GameStart::NotRunning) OnGameNotRunning();
    if (state == GameStart::HostStarted && InRoom() && !OwnsRoom()) OnHostStarted();
}

void LobbyDesk::OnGameNotRunning() {
    if (!OwnsRoom()) {
        gameLaunched_ = false;
        session_.SendSessionStateRequest();
    } else if (std::exchange(ownerReady_, true)) {
        Panel& panel = ChangePanel();
        panel.gameButton.enabled = true;
        panel.state = text::kCanStartGame;
    }
}

void LobbyDesk::OnHostStarted() {
    const int room = session_.RoomNumber();
    ChangePanel().state = text::kLaunchingGame;
    if (LaunchGameClient(MemberCommand(settings_.Values(), session_.LoginId(), room))) return;
    // The room may have been deleted under the message box.
    if (session_.RoomNumber() != room) return;
    Panel& panel = ChangePanel();
    panel.state = text::kCanJoinGame;
    panel.gameButton.enabled = panel.gameButton.visible = true;
}

bool LobbyDesk::LaunchGameClient(const GameCommand& command) {
    if (IsGameRunning()) {
        prompts_.ShowMessage(text::kGameAlreadyRuns, MessageIcon::None);
        return false;
    }
    if (!LaunchProcess(command, app_.ProgramFolder())) return false;
    gameLaunched_ = true;
    ownerReady_ = false;
    session_.SendGameStart();
    return true;
}

void LobbyDesk::OnRoomState(RoomState state) {
    // An answer may come after its room has gone under the server's delete; taken then, it would say that a game is
    // not ready, or under way, to a player who is in no room. Outside a room it changes nothing.
    if (!InRoom() || OwnsRoom() || (state != RoomState::Idle && state != RoomState::Running)) return;
    Panel& panel = ChangePanel();
    panel.state = state == RoomState::Idle ? text::kGameNotReady : text::kGameUnderWay;
    panel.gameButton.enabled = false;
}

void LobbyDesk::OnMemberNotice(MemberNotice kind, int room, int loginId, const std::string& name) {
    switch (kind) {
        case MemberNotice::Joined:
            AddSystemLine(Channel::Room, Format(text::kMemberJoined, name.c_str()));
            return app_.PlayJoinSound();
        case MemberNotice::Left: return AddSystemLine(Channel::Room, Format(text::kMemberLeft, name.c_str()));
        case MemberNotice::Kicked: return AddNotice(text::kKicked);
        case MemberNotice::Launching: return OnMemberLaunching(room, loginId, name);
        case MemberNotice::InGame:
            AddSystemLine(Channel::Room, Format(text::kMemberInGame, name.c_str()));
            return MarkMember(loginId, MemberPhase::Playing);
        case MemberNotice::GameEnded:
            AddSystemLine(Channel::Room, Format(text::kMemberEndedGame, name.c_str()));
            return MarkMember(loginId, MemberPhase::Idle);
    }
}

void LobbyDesk::OnMemberLaunching(int room, int loginId, const std::string& name) {
    const Room* known = FindRoom(room);
    if (known == nullptr) return;
    if (loginId == known->owner.loginId) {
        Panel& panel = ChangePanel();
        panel.gameButton.enabled = false;
        panel.state = text::kHostIsLaunching;
        hostStarted_ = true;
    }
    AddSystemLine(Channel::Room, Framed(Format(text::kMemberLaunching, name.c_str())));
    MarkMember(loginId, MemberPhase::Launching);
}

void LobbyDesk::MarkMember(int loginId, MemberPhase phase) {
    if (OwnRoom() == nullptr) return;
    for (Member& member : rooms_.at(session_.RoomNumber()).members) {
        if (member.loginId == loginId) member.phase = phase;
    }
    ShowMembers();
}

}  // namespace lobby
