// The room list, and the player's own room.

#include "lobby/app/lobby_desk.h"

namespace lobby {

const Room* LobbyDesk::FindRoom(int number) const {
    const auto found = rooms_.find(number);
    return found != rooms_.end() && number != kNoRoom ? &found->second : nullptr;
}

bool LobbyDesk::OwnsRoom() const {
    const Room* room = OwnRoom();
    return room != nullptr && room->owner.loginId == session_.LoginId();
}

void LobbyDesk::OnRoomInfo(const Room& room) {
    rooms_[room.number] = room;
    view_.ShowRoom(room);
    if (!InRoom()) {
        if (view_.SelectedRoom() == room.number) OnRoomSelectionChanged();
    } else if (room.number == session_.RoomNumber()) {
        ShowOwnRoom();
        ShowGameState(room);
    }
}

void LobbyDesk::OnRoomRemoved(int room) {
    rooms_.erase(room);
    view_.RemoveRoom(room);
    if (!InRoom() || room != session_.RoomNumber()) return;
    OnRoomLeft(0);
    AddNotice(text::kOwnRoomDeleted);
}

void LobbyDesk::OnRoomSelectionChanged() {
    const Room* selected = FindRoom(view_.SelectedRoom().value_or(kNoRoom));
    ButtonState& button = ChangePanel().joinButton;
    button.enabled = selected != nullptr;
    if (selected != nullptr && !InRoom())
        button.caption = selected->Running() ? text::kRoomInformation : text::kJoinRoom;
}

void LobbyDesk::ClearSelection() {
    view_.ClearRoomSelection();
    ChangePanel().joinButton.enabled = false;
}

void LobbyDesk::CreateOrDeleteRoom() {
    if (!InRoom()) return CreateRoom();
    if (ConfirmOnOwnRoom(text::kAskDelete, text::kDeleteEndsGame, text::kDoDelete)) {
        session_.SendDeleteSession(session_.RoomNumber(), session_.MemberId(), "");
    }
}

void LobbyDesk::CreateRoom() {
    if (const std::optional<NewRoom> room = prompts_.AskNewRoom()) session_.SendCreateSession(*room);
    ClearSelection();
}

void LobbyDesk::JoinOrShowRoom() {
    if (!InRoom()) return JoinSelectedRoom();
    const Room* room = OwnRoom();
    if (room == nullptr) return app_.ShowErrorCode(ErrorCode::RoomNotFound);
    prompts_.ShowRoomInfo({.room = *room, .prompt = text::kShowingRoom});
}

void LobbyDesk::JoinSelectedRoom() {
    const Room* room = FindRoom(view_.SelectedRoom().value_or(kNoRoom));
    if (room == nullptr) return;
    const RoomPrompt prompt{.room = *room,
                            .prompt = room->Running() ? text::kCannotJoinNow : text::kAskJoin,
                            .askPassword = room->Locked(),
                            .okCaption = text::kDoJoin,
                            .okEnabled = !room->Running()};
    if (const auto password = prompts_.ShowRoomInfo(prompt)) session_.SendJoinSession(prompt.room.number, *password);
}

void LobbyDesk::LeaveRoom() {
    if (InRoom() && ConfirmOnOwnRoom(text::kAskLeave, text::kLeaveEndsGame, text::kDoLeave)) {
        session_.SendLeaveSession(session_.RoomNumber(), session_.MemberId());
    }
}

bool LobbyDesk::ConfirmOnOwnRoom(const char* question, const char* warningWhileRunning, const char* okCaption) {
    const Room* room = OwnRoom();
    if (room == nullptr) {
        app_.ShowErrorCode(ErrorCode::RoomNotFound);
        return false;
    }
    const std::string warning = room->Running() ? std::string(warningWhileRunning) + "\n" : "";
    const RoomPrompt prompt{.room = *room, .prompt = warning + question, .okCaption = okCaption};
    return prompts_.ShowRoomInfo(prompt) && session_.RoomNumber() == prompt.room.number;
}

void LobbyDesk::OnRoomCreated(int room, int memberId) {
    ChangePanel().createButton.caption = text::kDeleteRoom;
    EnterRoom(room, memberId);
}

void LobbyDesk::OnRoomJoined(int room, int memberId) {
    Panel& panel = ChangePanel();
    panel.createButton.enabled = false;
    panel.gameButton.caption = text::kJoinGame;
    panel.state = text::kGameNotReady;
    EnterRoom(room, memberId);
    session_.SendSessionStateRequest();
}

void LobbyDesk::EnterRoom(int room, int memberId) {
    session_.SetRoom(room, memberId);
    Panel& panel = ChangePanel();
    panel.joinButton.caption = text::kRoomInformation;
    panel.leaveButton.enabled = true;
    ShowOwnRoom();
}

void LobbyDesk::OnRoomLeft(int) {
    Panel& panel = ChangePanel();
    panel.createButton.enabled = true;
    panel.gameButton.caption = text::kStartGame;
    OnRoomDeleted();
}

void LobbyDesk::OnRoomDeleted() {
    session_.SetRoom(kNoRoom, kNobody);
    Panel& panel = ChangePanel();
    panel.createButton.caption = text::kCreateRoom;
    panel.joinButton.caption = text::kJoinRoom;
    panel.leaveButton.enabled = false;
    panel.gameButton.enabled = panel.gameButton.visible = false;
    panel.state = text::kInNoRoom;
    ClearSelection();
    ShowOwnRoom();
}

void LobbyDesk::ShowOwnRoom() {
    const Room* room = OwnRoom();
    Panel& panel = ChangePanel();
    panel.inRoom = InRoom();
    panel.channel = InRoom() ? Channel::Room : Channel::Global;
    panel.roomTitle = room != nullptr ? room->title : "";
    panel.roomDescription = room != nullptr ? room->description : "";
    ShowMembers();
}

void LobbyDesk::ShowMembers() {
    std::vector<ListLine>& lines = ChangePanel().members;
    lines.clear();
    if (const Room* room = OwnRoom()) {
        for (const Member& member : room->members) lines.push_back(MemberLine(*room, member));
    }
}

}  // namespace lobby
