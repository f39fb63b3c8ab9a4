#pragma once

#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "lobby/app/lobby_desk.h"
#include "lobby/dialogs/controls/chat_edit.h"
#include "lobby/dialogs/controls/chat_list_box.h"
#include "lobby/dialogs/controls/room_list.h"
#include "lobby/dialogs/controls/skin_button.h"

namespace lobby {

/// The main window: controls at fixed places over a bitmap. It passes what the player does to its `LobbyDesk`, shows
/// what that says, and polls the session. Its first paint opens the login window; its end leaves the event loop.
class CLobbyMainDlg final : public QWidget, private MainView {
public:
    explicit CLobbyMainDlg(CLobbyClientApp& app);
    ~CLobbyMainDlg() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PanelChanged() override { refreshTimer_.start(0); }
    void ShowRoom(const Room& room) override { roomList_.ShowRoom(room); }
    void RemoveRoom(int number) override { roomList_.RemoveRoom(number); }
    void ClearRooms() override { roomList_.ClearRooms(); }
    std::optional<int> SelectedRoom() const override { return roomList_.SelectedRoom(); }
    void ClearRoomSelection() override { roomList_.clearSelection(); }
    void AddChatLine(Channel list, const ListLine& line) override;
    void PostLoginRequest() override;
    void End() override;

    void SetUpButtons();
    void SetUpWebButtons();
    void SetUpLists();
    void SetUpChatInput();
    void StartPolling(qsp_proxy& session);

    void ShowPanel();
    void ShowChannels(const Panel& panel);
    void DrawTexts(QPainter& painter) const;

    LobbyDesk desk_;
    CDibBitmap background_;
    QTimer pollTimer_;
    QTimer refreshTimer_;
    bool loginPosted_ = false;
    bool ended_ = false;

    // In the order of the Tab key.
    CChatEdit chatEdit_{this};
    QPushButton sendButton_{"送信", this};
    CSkinButton colourButton_{this};
    CSkinButton exitButton_{this};
    CSkinButton settingsButton_{this};
    CSkinButton makerButton_{this};
    CSkinButton productButton_{this};
    CSkinButton createButton_{this};
    CSkinButton leaveButton_{this};
    CSkinButton gameButton_{this};
    CExListCtrl roomList_{this};
    CSkinButton joinButton_{this};
    CChatListBox globalChat_{this};
    CChatListBox roomChat_{this};
    CChatListBox memberList_{this};
    QTabBar tabs_{this};
    QPushButton aboutButton_{"バージョン情報 Roomdesk(&A)...", this};
};

}  // namespace lobby
