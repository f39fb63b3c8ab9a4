#include "lobby/dialogs/main_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QUrl>
#include <utility>

#include "lobby/dialogs/about_dialog.h"
#include "lobby/dialogs/look.h"
#include "lobby/dialogs/skin/etched_frame.h"

namespace lobby {
namespace {

constexpr std::chrono::milliseconds kPollInterval(100);
constexpr char kMakerAddress[] = "https://www.example.org/";
constexpr char kProductAddress[] = "https://zynplay.example.org/";

constexpr QPoint kWebButtons(512, 9);
constexpr int kWebButtonGap = 2;

constexpr QRect kHandleName(262, 14, 128, 16);
constexpr QRect kRoomTitle(72, 49, 472, 16);
constexpr QRect kRoomDescription(72, 66, 472, 47);
constexpr QRect kState(555, 66, 207, 20);
constexpr QRect kPopulation(400, 146, 357, 16);
constexpr QRect kRoomList(11, 163, 746, 119);

constexpr QRect kLeftLabel(11, 316, 300, 16);
constexpr QRect kRightLabel(316, 316, 300, 16);
constexpr QRect kLeftChat(11, 333, 300, 114);
constexpr QRect kRightChat(316, 333, 300, 114);
constexpr QRect kWideChat(11, 333, 600, 114);
constexpr QRect kMemberList(621, 333, 136, 114);
constexpr QColor kIdleChatBackground(240, 240, 240);

/// The tabs and, as their page, the input line.
constexpr QRect kTabControl(19, 464, 511, 52);
constexpr QMargins kTabFrame(8, 10, 8, 10);
constexpr QRect kTabs(19, 464, 511, 26);
constexpr QRect kChatEdit(19, 490, 511, 26);
constexpr QRect kSendButton(544, 490, 72, 26);
constexpr QRect kAboutButton(11, 530, 190, 22);

struct Label {
    QRect area;
    const char* caption;
};

constexpr Label kLabels[] = {
    {{166, 14, 96, 16}, "ハンドルネーム："},
    {{14, 49, 56, 16}, "部屋名："},
    {{14, 66, 56, 16}, "説明："},
    {{563, 49, 100, 16}, "状態："},
    {{11, 146, 200, 16}, "部屋一覧"},
    {{11, 289, 600, 16}, "部屋を選んで「部屋に参加」を押すか、ダブルクリックしてください。"},
    {{621, 316, 136, 16}, "参加メンバー"},
};

void DrawShadowedText(QPainter& painter, const QRect& area, const std::string& utf8, int flags = Qt::AlignLeft) {
    painter.setPen(Qt::white);
    painter.drawText(area.translated(1, 1), flags, ToQt(utf8));
    painter.setPen(Qt::black);
    painter.drawText(area, flags, ToQt(utf8));
}

void Show(CSkinButton& button, const ButtonState& state) {
    button.setText(ToQt(state.caption));
    button.setEnabled(state.enabled);
    button.setVisible(state.visible);
}

}  // namespace

CLobbyMainDlg::CLobbyMainDlg(CLobbyClientApp& app) : desk_(app, *this) {
    setWindowTitle("ロビークライアント");
    background_.LoadFromResource("MAINDLG_BG");
    setFixedSize(background_.Size());
    SetUpButtons();
    SetUpWebButtons();
    SetUpLists();
    SetUpChatInput();

    refreshTimer_.setSingleShot(true);
    refreshTimer_.callOnTimeout(this, &CLobbyMainDlg::ShowPanel);
    ShowPanel();
    StartPolling(app.Session());
    chatEdit_.setFocus();
}

CLobbyMainDlg::~CLobbyMainDlg() {
    // The controls go before the desk does, and must not tell it about that.
    roomList_.disconnect(this);
    tabs_.disconnect(this);
    hide();
}

void CLobbyMainDlg::SetUpButtons() {
    struct Row {
        CSkinButton& button;
        const char* skin;
        const char* caption;
        QPoint place;
        void (LobbyDesk::*action)();
    };
    const Row MainButtonTable[] = {
        {exitButton_, "BTN_WIN", text::kExit, {654, 524}, &LobbyDesk::Exit},
        {createButton_, "BTN_STD", text::kCreateRoom, {326, 114}, &LobbyDesk::CreateOrDeleteRoom},
        {joinButton_, "BTN_STD", text::kJoinRoom, {651, 285}, &LobbyDesk::JoinOrShowRoom},
        {leaveButton_, "BTN_STD", text::kLeaveRoom, {438, 114}, &LobbyDesk::LeaveRoom},
        {settingsButton_, "BTN_WIN", text::kSettings, {400, 9}, &LobbyDesk::EditOptions},
        {gameButton_, "BTN_START", text::kStartGame, {570, 90}, &LobbyDesk::StartGame},
        {colourButton_, "BTN_GREEN", text::kTextColour, {544, 456}, &LobbyDesk::ChooseTextColour},
    };
    for (const Row& row : MainButtonTable) {
        row.button.LoadSkin(row.skin);
        row.button.setText(row.caption);
        row.button.move(row.place);
        // A click leaves the keyboard with the chat.
        row.button.setFocusPolicy(Qt::TabFocus);
        connect(&row.button, &QPushButton::clicked, this, [this, action = row.action] { (desk_.*action)(); });
    }

    aboutButton_.setFlat(true);
    aboutButton_.setFocusPolicy(Qt::NoFocus);
    aboutButton_.setGeometry(kAboutButton);
    connect(&aboutButton_, &QPushButton::clicked, this, [this] { CAboutDlg(this).exec(); });
}

void CLobbyMainDlg::SetUpWebButtons() {
    const auto setUp = [this](CSkinButton& button, const char* skin, QPoint place, const char* address) {
        button.LoadSkin(skin);
        button.move(place);
        button.setFocusPolicy(Qt::TabFocus);
        connect(&button, &QPushButton::clicked, this, [address] { QDesktopServices::openUrl(QUrl(address)); });
    };
    setUp(makerButton_, "BTN_KR", kWebButtons, kMakerAddress);
    setUp(productButton_, "BTN_ZYN", kWebButtons + QPoint(makerButton_.width() + kWebButtonGap, 0), kProductAddress);
}

void CLobbyMainDlg::SetUpLists() {
    roomList_.setGeometry(kRoomList);
    connect(&roomList_, &QTreeWidget::itemSelectionChanged, this, [this] { desk_.OnRoomSelectionChanged(); });
    // Queued: the row that was clicked may be deleted under the room window.
    connect(
        &roomList_, &QTreeWidget::doubleClicked, this, [this] { desk_.JoinOrShowRoom(); }, Qt::QueuedConnection);

    memberList_.setGeometry(kMemberList);
    // A bar that came and went would change the width at which the lines wrap.
    globalChat_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    roomChat_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CLobbyMainDlg::SetUpChatInput() {
    tabs_.setGeometry(kTabs);
    tabs_.setExpanding(false);
    tabs_.setDrawBase(false);
    tabs_.addTab("全体チャット");
    connect(&tabs_, &QTabBar::currentChanged, this,
            [this](int tab) { desk_.SelectChannel(static_cast<Channel>(tab)); });

    chatEdit_.setGeometry(kChatEdit);
    sendButton_.setGeometry(kSendButton);
    sendButton_.setFocusPolicy(Qt::TabFocus);
    sendButton_.setDefault(true);
    const auto send = [this] { desk_.SendChat(chatEdit_.TakeLine()); };
    connect(&chatEdit_, &QLineEdit::returnPressed, this, send);
    connect(&sendButton_, &QPushButton::clicked, this, send);
}

void CLobbyMainDlg::StartPolling(qsp_proxy& session) {
    // Queued: a timer stands still while its own handler runs, and a poll may sit under a message box for long.
    pollTimer_.callOnTimeout(
        this, [&session] { session.Poll(); }, Qt::QueuedConnection);
    pollTimer_.start(kPollInterval);
}

void CLobbyMainDlg::PostLoginRequest() {
    const auto login = [this] {
        if (!ended_) desk_.Login();
    };
    QMetaObject::invokeMethod(this, login, Qt::QueuedConnection);
}

void CLobbyMainDlg::End() {
    ended_ = true;
    pollTimer_.stop();
    QCoreApplication::exit();
}

void CLobbyMainDlg::AddChatLine(Channel list, const ListLine& line) {
    (list == Channel::Global ? globalChat_ : roomChat_).AddEntry(line);
}

void CLobbyMainDlg::ShowPanel() {
    const Panel& panel = desk_.GetPanel();
    Show(createButton_, panel.createButton);
    Show(joinButton_, panel.joinButton);
    Show(leaveButton_, panel.leaveButton);
    Show(gameButton_, panel.gameButton);
    memberList_.SetEntries(panel.members);
    ShowChannels(panel);

    QPalette colours = chatEdit_.palette();
    colours.setColor(QPalette::Text, ToQColor(panel.textColour));
    chatEdit_.setPalette(colours);
    update();
}

void CLobbyMainDlg::ShowChannels(const Panel& panel) {
    constexpr int kRoomTab = static_cast<int>(Channel::Room);
    const QSignalBlocker quiet(tabs_);
    if (!panel.inRoom) {
        tabs_.removeTab(kRoomTab);
    } else if (tabs_.count() == kRoomTab) {
        tabs_.addTab("部屋チャット");
    }
    tabs_.setCurrentIndex(static_cast<int>(panel.channel));

    const bool switched = panel.chatDisplay == ChatDisplay::Switched;
    const auto show = [&](CChatListBox& list, Channel channel, const QRect& ownPlace) {
        list.setGeometry(switched ? kWideChat : ownPlace);
        list.setVisible(!switched || channel == panel.channel);
        list.SetBackground(channel == panel.channel ? Qt::white : kIdleChatBackground);
    };
    show(globalChat_, Channel::Global, kLeftChat);
    show(roomChat_, Channel::Room, kRightChat);
}

void CLobbyMainDlg::paintEvent(QPaintEvent*) {
    if (!std::exchange(loginPosted_, true)) PostLoginRequest();
    QPainter painter(this);
    background_.DrawBitmap(painter, rect());
    DrawEtchedFrame(painter, kTabControl + kTabFrame, palette().button().color(), FrameStyle::Etched);
    DrawTexts(painter);
}

void CLobbyMainDlg::DrawTexts(QPainter& painter) const {
    const Panel& panel = desk_.GetPanel();
    for (const Label& label : kLabels) DrawShadowedText(painter, label.area, label.caption);
    DrawShadowedText(painter, kHandleName, panel.handleName);
    DrawShadowedText(painter, kRoomTitle, panel.roomTitle);
    DrawShadowedText(painter, kRoomDescription, panel.roomDescription, Qt::TextWordWrap);
    DrawShadowedText(painter, kState, panel.state, Qt::AlignCenter);
    DrawShadowedText(painter, kPopulation, panel.population, Qt::AlignRight);

    if (!globalChat_.isHidden()) DrawShadowedText(painter, kLeftLabel, "全体チャット：");
    if (!roomChat_.isHidden()) {
        DrawShadowedText(painter, globalChat_.isHidden() ? kLeftLabel : kRightLabel,
                         text::kRoomChatLabel + panel.roomTitle);
    }
}

void CLobbyMainDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) desk_.Exit();
}

void CLobbyMainDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    desk_.Exit();
}

}  // namespace lobby
