#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lobby/app/chat_entry.h"
#include "lobby/app/texts.h"
#include "lobby/settings/settings.h"

namespace lobby {

struct ButtonState {
    std::string caption;
    bool enabled = false;
    bool visible = true;
};

/// All that the main window shows besides the rooms and the chats. Texts are UTF-8.
struct Panel {
    ButtonState createButton{.caption = text::kCreateRoom, .enabled = true};
    ButtonState joinButton{.caption = text::kJoinRoom};
    ButtonState leaveButton{.caption = text::kLeaveRoom};
    ButtonState gameButton{.caption = text::kStartGame, .visible = false};

    std::string handleName;
    std::string state = text::kInNoRoom;
    std::string population;

    bool inRoom = false;
    std::string roomTitle;
    std::string roomDescription;
    std::vector<ListLine> members;

    Channel channel = Channel::Global;
    ChatDisplay chatDisplay = ChatDisplay::SideBySide;
    Colour textColour = 0;
};

/// The main window as its rules see it.
class MainView {
public:
    virtual ~MainView() = default;

    /// `LobbyDesk::GetPanel` is about to change; the view shows it once the present event is over.
    virtual void PanelChanged() = 0;

    /// Refreshes the room's row in its place, or adds one at the end.
    virtual void ShowRoom(const Room& room) = 0;
    virtual void RemoveRoom(int number) = 0;
    virtual void ClearRooms() = 0;
    virtual std::optional<int> SelectedRoom() const = 0;
    virtual void ClearRoomSelection() = 0;

    virtual void AddChatLine(Channel list, const ListLine& line) = 0;

    /// Has `LobbyDesk::Login` called once the present event is over.
    virtual void PostLoginRequest() = 0;

    /// Ends the window, and with it every modal window above it.
    virtual void End() = 0;
};

}  // namespace lobby
