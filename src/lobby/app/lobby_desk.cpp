// Coming and going, and the settings.

#include "lobby/app/lobby_desk.h"

#include <utility>

#include "core/util/format.h"

namespace lobby {
namespace {

/// Such a colour could hardly be read on the white of the chat lists.
bool IsTooLight(Colour colour) {
    constexpr Colour kLightest = 230;
    return (colour & 0xFF) > kLightest && (colour >> 8 & 0xFF) > kLightest && (colour >> 16 & 0xFF) > kLightest;
}

}  // namespace

LobbyDesk::LobbyDesk(CLobbyClientApp& app, MainView& view)
    : app_(app), session_(app.Session()), settings_(app.GetSettings()), prompts_(app.GetPrompts()), view_(view) {
    const SettingsValues& values = settings_.Values();
    panel_.textColour = values.chatTextColour;
    panel_.chatDisplay = values.options.chatDisplay;
    session_.SetServer(values.serverAddress, values.serverPort);
    app_.SetMainWindow(this);
}

LobbyDesk::~LobbyDesk() {
    app_.SetMainWindow(nullptr);
    session_.DisconnectIfConnected();
}

Panel& LobbyDesk::ChangePanel() {
    view_.PanelChanged();
    return panel_;
}

void LobbyDesk::End() {
    app_.SetMainWindow(nullptr);
    view_.End();
}

void LobbyDesk::Login() {
    const std::optional<Account> account = prompts_.AskLogin(settings_.Values().accountName);
    if (!account) return End();
    session_.SetAccount(account->name, account->password);
    if (account->name != settings_.Values().accountName) settings_.SetAccountName(account->name);
    if (!session_.EnsureConnected()) {
        prompts_.ShowMessage(text::kNoAnswer, MessageIcon::None);
        return End();
    }
    session_.SendLogin();
}

void LobbyDesk::OnLoginOk(int loginId, const std::string& name) {
    session_.SetLoginId(loginId, name);
    ChangePanel().handleName = name;
    rooms_.clear();
    view_.ClearRooms();
    session_.SendSessionListRequest();
}

void LobbyDesk::Exit() {
    if (!session_.IsLoggedIn()) return End();
    // The window stays until the server answers.
    if (prompts_.Confirm(text::kAskLogout)) session_.SendLogout();
}

void LobbyDesk::OnServerLogout(int) {
    if (std::exchange(logoutRequested_, false)) app_.ShowErrorCode(ErrorCode::LoggedOutByServer);
    End();
}

void LobbyDesk::OnServerEvent(ServerEvent code, int first, int second) {
    const auto report = [this](const std::string& line) { AddSystemLine(Channel::Global, Framed(line)); };
    switch (code) {
        case ServerEvent::LogoutRequested: logoutRequested_ = true; return session_.SendLogout();
        case ServerEvent::ControlResult: return report(Format(text::kControlResult, first));
        case ServerEvent::DisconnectResult: return report(Format(text::kDisconnectResult, first));
        case ServerEvent::SystemMessageResult: return report(Format(text::kSystemMessageResult, first));
        case ServerEvent::RoomState: return OnRoomState(RoomState{second});
        case ServerEvent::ActivationResult: return;
    }
}

void LobbyDesk::OnPopulation(int users, int rooms) {
    ChangePanel().population = Format(text::kPopulation, users, rooms);
}

void LobbyDesk::ChooseTextColour() {
    const std::optional<Colour> colour = prompts_.AskColour(panel_.textColour);
    if (!colour) return;
    if (IsTooLight(*colour)) return app_.ShowErrorCode(ErrorCode::ColourTooLight);
    settings_.SetChatTextColour(*colour);
    ChangePanel().textColour = *colour;
}

void LobbyDesk::EditOptions() {
    const Options before = settings_.Values().options;
    const std::optional<Options> after = prompts_.AskOptions(before);
    if (!after) return;
    settings_.SetChatLog(after->chatLog);
    if (after->soundNotify != before.soundNotify) settings_.SetSoundNotify(after->soundNotify);
    if (after->chatDisplay != before.chatDisplay) {
        settings_.SetChatDisplay(after->chatDisplay);
        ChangePanel().chatDisplay = after->chatDisplay;
    }
}

}  // namespace lobby
