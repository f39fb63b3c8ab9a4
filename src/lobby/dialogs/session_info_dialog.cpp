#include "lobby/dialogs/session_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "lobby/app/room_table.h"
#include "lobby/app/texts.h"
#include "lobby/dialogs/controls/chat_list_box.h"
#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kFieldWidth = 320;
constexpr int kMemberListHeight = 70;
constexpr int kPromptMargin = 8;

QLabel* PromptLabel(const std::string& prompt) {
    QLabel* label = PlainLabel(prompt);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(kPromptMargin);
    label->setFrameShape(QFrame::StyledPanel);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    return label;
}

QLabel* Field(const Room& room, RoomColumn column) {
    QLabel* label = PlainLabel(RoomCellText(room, column));
    label->setWordWrap(true);
    label->setFixedWidth(kFieldWidth);
    label->setMinimumHeight(label->heightForWidth(kFieldWidth));
    return label;
}

CChatListBox* MemberListBox(const Room& room, QWidget* parent) {
    std::vector<ListLine> lines;
    for (const Member& member : room.members) lines.push_back({MemberLabel(room, member)});
    auto* list = new CChatListBox(parent);
    list->setFixedSize(kFieldWidth, kMemberListHeight);
    list->setFocusPolicy(Qt::NoFocus);
    list->SetEntries(lines);
    return list;
}

}  // namespace

CSessionInfoDlg::CSessionInfoDlg(const RoomPrompt& prompt, QWidget* parent) : QDialog(parent) {
    setWindowTitle("部屋情報");
    password_.setEnabled(prompt.askPassword);

    QDialogButtonBox* buttons = prompt.okCaption ? OkCancelButtons(*this) : OkButton(*this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    if (prompt.okCaption) ok->setText(ToQt(*prompt.okCaption));
    ok->setEnabled(prompt.okEnabled);

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow("タイトル", Field(prompt.room, RoomColumn::Title));
    form->addRow("開設者名", Field(prompt.room, RoomColumn::Owner));
    form->addRow("部屋の説明", Field(prompt.room, RoomColumn::Description));
    form->addRow("人数", Field(prompt.room, RoomColumn::Count));
    form->addRow("状態", Field(prompt.room, RoomColumn::State));
    form->addRow("参加メンバー", MemberListBox(prompt.room, this));
    form->addRow("パスワード", &password_);
    form->addRow(PromptLabel(prompt.prompt));
    form->addRow(buttons);
    if (prompt.askPassword) password_.setFocus();
}

void CSessionInfoDlg::accept() {
    if (password_.isEnabled() && password_.text().isEmpty()) return ShowBox(this, text::kPasswordNeeded);
    QDialog::accept();
}

}  // namespace lobby
