// The windows and controls by themselves, with no display.

#include <gmock/gmock.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "lobby/dialogs/controls/chat_edit.h"
#include "lobby/dialogs/controls/chat_list_box.h"
#include "lobby/dialogs/controls/room_list.h"
#include "lobby/dialogs/create_session_dialog.h"
#include "lobby/dialogs/login_dialog.h"
#include "lobby/dialogs/look.h"
#include "lobby/dialogs/session_info_dialog.h"
#include "platform/window/toolkit.h"
#include "support/hex_bytes.h"

namespace lobby {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Dialogs : public testing::Test {
protected:
    Dialogs() { ApplyLook(); }

    /// Presses OK. Gives the text of the box that answers, or else "accepted".
    static std::string Accept(QDialog& dialog) {
        std::string outcome;
        QTimer reader;
        reader.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                outcome = box->text().toStdString();
                box->accept();
            }
        });
        reader.start();
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? outcome + "accepted" : outcome;
    }

    static void Send(QWidget& widget, QEvent&& event) { QApplication::sendEvent(&widget, &event); }

    /// Runs `action`, answering the boxes that it opens. Gives their texts.
    static std::vector<std::string> Boxes(const std::function<void()>& action) {
        std::vector<std::string> texts;
        QTimer reader;
        reader.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->accept();
            }
        });
        reader.start();
        action();
        return texts;
    }

private:
    std::unique_ptr<platform::Toolkit> toolkit_ = platform::Toolkit::StartOffscreen();
};

TEST_F(Dialogs, LoginTakesSixteenBytesWithoutBlanks) {
    CLoginDlg dialog("", nullptr);
    auto* name = dialog.findChild<QLineEdit*>();
    auto* ok = dialog.findChild<QPushButton*>();
    EXPECT_FALSE(ok->isEnabled());
    name->insert("あ　い");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_THAT(Accept(dialog), StartsWith("空白や"));

    name->setText("あいうえおかき");
    name->setCursorPosition(1);
    name->insert("xんん");
    EXPECT_EQ(Accept(dialog), "accepted");
    EXPECT_EQ(dialog.Result().name, "あxいうえおかき");
}

TEST_F(Dialogs, LoginWritesOnlyTheFieldNamesInWhite) {
    CLoginDlg dialog("", nullptr);
    const QImage picture = dialog.grab().toImage();
    const auto count = [&](QRect area, auto&& test) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) found += test(QColor(picture.pixel(x, y)));
        }
        return found;
    };
    // The letters' strokes, whatever their edges blend with.
    const auto white = [](QColor colour) { return std::min({colour.red(), colour.green(), colour.blue()}) > 180; };
    const auto black = [](QColor colour) { return std::max({colour.red(), colour.green(), colour.blue()}) < 40; };
    const QRect nameLabel(8, 18, 90, 16);
    const QRect versionLabel(8, 254, 168, 16);
    EXPECT_GT(count(nameLabel, white), 20);
    EXPECT_GT(count(versionLabel, black), 20);
}

TEST_F(Dialogs, ANewRoomNeedsATitleAndALockNeedsAPassword) {
    CCreateSessionDlg dialog(nullptr);
    const auto edits = dialog.findChildren<QLineEdit*>();
    auto* lock = dialog.findChild<QCheckBox*>();
    edits.front()->setText("　　");
    EXPECT_EQ(Accept(dialog), "空白のみのタイトルはつけられません。");
    edits.front()->setText("　a");
    lock->setChecked(true);
    EXPECT_THAT(Accept(dialog), StartsWith("パスワードが必要です。"));

    lock->setChecked(false);
    edits.back()->setText("key");
    EXPECT_EQ(Accept(dialog), "accepted");
    EXPECT_EQ(dialog.Result().password, "key");
    EXPECT_EQ(dialog.Result().maxMembers, 4);
    lock->setChecked(false);
    EXPECT_EQ(dialog.Result().password, "");
}

TEST_F(Dialogs, TheRoomWindowAsksOnlyWhatItIsToldTo) {
    CSessionInfoDlg joining({.askPassword = true, .okCaption = "参加する"}, nullptr);
    EXPECT_EQ(joining.findChildren<QPushButton*>().size(), 2);
    EXPECT_THAT(Accept(joining), StartsWith("パスワードが必要です。"));

    CSessionInfoDlg showing({}, nullptr);
    EXPECT_EQ(showing.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(Accept(showing), "accepted");
}

TEST_F(Dialogs, TheChatEditBrowsesItsHistoryExceptWhileComposing) {
    CChatEdit edit(nullptr);
    edit.setText("sent");
    EXPECT_EQ(edit.TakeLine(), "sent");
    Send(edit, QInputMethodEvent("か", {}));
    Send(edit, QKeyEvent(QEvent::KeyRelease, Qt::Key_Up, {}));
    EXPECT_EQ(edit.Text(), "");
    Send(edit, QInputMethodEvent());
    Send(edit, QKeyEvent(QEvent::KeyRelease, Qt::Key_Up, {}));
    EXPECT_EQ(edit.Text(), "sent");
}

TEST_F(Dialogs, AChatLineAsWideAsItsListTakesTwoLines) {
    QWidget window;
    CChatListBox list(&window);
    const std::string line = "あいうえおかきくけこさしすせそ";
    list.resize(list.fontMetrics().horizontalAdvance(ToQt(line)) + 2 * list.frameWidth(), 200);
    window.show();
    list.SetEntries({{line}, {"あ"}});
    EXPECT_EQ(list.sizeHintForRow(0), 28);
    EXPECT_EQ(list.sizeHintForRow(1), 16);
}

/// A chat list of the main window's size, with more lines than it can show.
class ChatList : public Dialogs {
protected:
    ChatList() {
        list.resize(600, 114);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window.show();
        AddLines();
    }

    void AddLines() {
        for (int line = 0; line < 20; ++line)
            list.AddEntry({"この行は、広い一覧では一行に収まり、狭い一覧では二行になります。"});
        Settle();
    }

    static void Settle() {
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
    }

    void Roll(int turn) {
        Send(*list.viewport(), QWheelEvent({}, {}, {}, {0, turn}, {}, {}, Qt::NoScrollPhase, false));
    }

    int TopRow() const { return list.indexAt({0, 0}).row(); }
    bool ShowsNewest() const {
        return list.visualItemRect(list.item(list.count() - 1)).bottom() < list.viewport()->height();
    }

    QWidget window;
    CChatListBox list{&window};
};

TEST_F(ChatList, KeepsTheNewestLineInViewWhenHiddenAndWhenNarrowed) {
    list.hide();
    AddLines();
    list.show();
    Settle();
    EXPECT_TRUE(ShowsNewest());

    list.resize(300, list.height());
    Settle();
    EXPECT_EQ(list.visualItemRect(list.item(TopRow() + 1)).top(), 28);
    EXPECT_TRUE(ShowsNewest());
}

TEST_F(ChatList, RollsUpByALineAndDownToItsEnd) {
    const int top = TopRow();
    for (int turn = 1; turn <= top; ++turn) {
        Roll(120);
        ASSERT_EQ(TopRow(), top - turn);
    }
    EXPECT_FALSE(ShowsNewest());
    for (int turn = 0; turn < list.count() && !ShowsNewest(); ++turn) {
        const int before = TopRow();
        Roll(-120);
        ASSERT_GT(TopRow(), before);
    }
    EXPECT_TRUE(ShowsNewest());
}

TEST_F(ChatList, RollingTowardsTheUserSelectsAStepBelowTheTopButNeverALineAbove) {
    // Seven lines of 16 pixels fill the list of the main window exactly, and the line a step below the top is then in
    // view already; a lower list shows part of it.
    const auto rollFromTheTop = [&](int height, int current) {
        list.resize(600, height);
        Settle();
        list.setCurrentRow(current);
        list.scrollToTop();
        Roll(-120);
        EXPECT_GT(TopRow(), 0);
        return list.currentRow();
    };
    EXPECT_EQ(rollFromTheTop(100, 0), 6);
    EXPECT_EQ(rollFromTheTop(114, 0), 7);
    EXPECT_EQ(rollFromTheTop(114, 15), 15);
}

TEST_F(Dialogs, RoomRowsKeepTheirPlacesUntilAHeaderIsClicked) {
    CExListCtrl list(nullptr);
    const auto order = [&] {
        std::vector<int> numbers;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            numbers.push_back(list.topLevelItem(row)->text(0).toInt());
        return numbers;
    };
    for (const int number : {1, 2, 3}) list.ShowRoom({.number = number, .currentMembers = number});
    list.ShowRoom({.number = 1, .status = kRoomRunning, .currentMembers = 10});
    EXPECT_THAT(order(), ElementsAre(1, 2, 3));
    EXPECT_EQ(list.topLevelItem(0)->text(5), "10/ 4");
    EXPECT_EQ(list.topLevelItem(0)->foreground(1).color(), QColor(150, 150, 150));

    list.setCurrentItem(list.topLevelItem(1));
    list.SortByColumn(5);
    EXPECT_THAT(order(), ElementsAre(2, 3, 1));
    list.SortByColumn(5);
    list.ShowRoom({.number = 4, .currentMembers = 5});
    EXPECT_THAT(order(), ElementsAre(1, 3, 2, 4));
    EXPECT_EQ(list.SelectedRoom(), 2);
    list.RemoveRoom(2);
    EXPECT_EQ(list.SelectedRoom(), std::nullopt);
}

TEST_F(Dialogs, ABitmapResourceIsReadByItsHeadersFormAndItsColourCount) {
    // Written by hand: a header, a colour table of blue, green and red, then the rows from the bottom, each padded to
    // four bytes.
    struct Case {
        const char* form;
        Bytes resource;
        QSize size;
        std::vector<QRgb> pixels;  ///< From the top left, row by row.
    };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), green = qRgb(0, 255, 0),
               blue = qRgb(0, 0, 255);
    const Case cases[] = {
        {"core header, 4 bits, sixteen colours",
         Hex("0c000000 0300 0200 0100 0400") + Hex("000000 0000ff 00ff00 ff0000") + Bytes(12 * 3) +
             Hex("12300000 33100000"),
         {3, 2},
         {blue, blue, red, red, green, blue}},
        {"information header, 24 bits, no colour table",
         Hex("28000000 02000000 02000000 0100 1800 00000000 10000000 130b0000 130b0000 00000000 00000000") +
             Hex("102030 405060 0000 ffffff 000000 0000"),
         {2, 2},
         {white, black, qRgb(0x30, 0x20, 0x10), qRgb(0x60, 0x50, 0x40)}},
        {"information header, 8 bits, two colours used",
         Hex("28000000 02000000 01000000 0100 0800 00000000 04000000 00000000 00000000 02000000 00000000") +
             Hex("ff000000 00ff0000") + Hex("01000000"),
         {2, 1},
         {green, blue}},
    };
    for (const Case& test : cases) {
        CDibBitmap bitmap;
        bool loaded = false;
        EXPECT_THAT(Boxes([&] { loaded = bitmap.LoadFromBytes(test.resource); }), testing::IsEmpty()) << test.form;
        ASSERT_TRUE(loaded) << test.form;
        EXPECT_EQ(bitmap.Size(), test.size) << test.form;
        QImage picture(test.size, QImage::Format_RGB32);
        QPainter painter(&picture);
        bitmap.DrawBitmap(painter, picture.rect());
        painter.end();
        std::vector<QRgb> pixels;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) pixels.push_back(picture.pixel(x, y));
        }
        EXPECT_EQ(pixels, test.pixels) << test.form;
    }

    const Bytes header =
        Hex("28000000 02000000 02000000 0100 1800 00000000 10000000 00000000 00000000 00000000 00000000");
    Bytes upsideDown = header;
    upsideDown[8] = upsideDown[9] = upsideDown[10] = upsideDown[11] = 0xFF;
    CDibBitmap bitmap;
    EXPECT_THAT(Boxes([&] { EXPECT_FALSE(bitmap.LoadFromBytes(upsideDown + Bytes(16))); }), testing::IsEmpty());
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(white);
    QPainter painter(&picture);
    bitmap.DrawBitmap(painter, picture.rect());
    painter.end();
    EXPECT_EQ(picture.pixel(0, 0), white);

    EXPECT_THAT(Boxes([&] { EXPECT_FALSE(bitmap.LoadFromBytes(header + Bytes(8))); }), ElementsAre("BITMAP is NULL."));
    EXPECT_FALSE(bitmap.IsLoaded());
}

TEST_F(Dialogs, EveryFaceAndBothBackgroundsAreBitmapResources) {
    for (const char* skin : {"BTN_STD", "BTN_START", "BTN_WIN", "BTN_LOGIN", "BTN_GREEN", "BTN_KR", "BTN_ZYN"}) {
        for (const char* face : {"_UP", "_DN", "_DS", "_MO"}) {
            EXPECT_TRUE(CDibBitmap().LoadFromResource(QString(skin) + face)) << skin << face;
        }
    }
    for (const auto& [name, size] : {std::pair{"MAINDLG_BG", QSize(768, 560)}, {"LOGINDLG_BG", QSize(402, 278)}}) {
        CDibBitmap background;
        EXPECT_TRUE(background.LoadFromResource(name)) << name;
        EXPECT_EQ(background.Size(), size) << name;
    }
}

TEST_F(Dialogs, ASkinButtonShowsTheFaceOfItsState) {
    CSkinButton button(nullptr);
    EXPECT_FALSE(button.LoadSkin("BTN_NONE"));
    ASSERT_TRUE(button.LoadSkin("BTN_LOGIN"));
    EXPECT_EQ(button.size(), QSize(102, 21));

    const auto shows = [&](const char* face) {
        CDibBitmap bitmap;
        bitmap.LoadFromResource(face);
        // One pixel's worth of a bitmap is its middle.
        QImage middle(1, 1, QImage::Format_RGB32);
        QPainter painter(&middle);
        bitmap.DrawBitmap(painter, middle.rect());
        return button.grab().toImage().pixel(50, 10) == middle.pixel(0, 0);
    };
    EXPECT_TRUE(shows("BTN_LOGIN_UP"));
    button.setAttribute(Qt::WA_UnderMouse);
    EXPECT_TRUE(shows("BTN_LOGIN_MO"));
    button.setDown(true);
    EXPECT_TRUE(shows("BTN_LOGIN_DN"));
    button.setEnabled(false);
    EXPECT_TRUE(shows("BTN_LOGIN_DS"));
}

}  // namespace
}  // namespace lobby
