#include "lobby/dialogs/create_session_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "lobby/app/text_checks.h"
#include "lobby/app/texts.h"
#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kMaxTitleBytes = 32;
constexpr int kMaxDescriptionBytes = 200;
constexpr int kEditWidth = 280;

}  // namespace

CCreateSessionDlg::CCreateSessionDlg(QWidget* parent)
    : QDialog(parent), title_(kMaxTitleBytes, this), description_(kMaxDescriptionBytes, this) {
    setWindowTitle("部屋を作る");
    title_.setMinimumWidth(kEditWidth);
    maxMembers_.addItems({"2", "3", "4"});
    maxMembers_.setCurrentText("4");

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    connect(&title_, &QLineEdit::textChanged, ok, [this, ok] { ok->setEnabled(!title_.text().isEmpty()); });
    connect(&password_, &QLineEdit::textChanged, this, [this] { lock_.setChecked(!password_.text().isEmpty()); });

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow("タイトル", &title_);
    form->addRow("部屋の説明", &description_);
    form->addRow("最大人数", &maxMembers_);
    form->addRow("", &lock_);
    form->addRow("パスワード", &password_);
    form->addRow(buttons);
    title_.setFocus();
}

NewRoom CCreateSessionDlg::Result() const {
    return {.title = title_.Text(),
            .description = description_.Text(),
            .maxMembers = maxMembers_.currentText().toInt(),
            .password = lock_.isChecked() ? password_.Text() : ""};
}

void CCreateSessionDlg::accept() {
    if (!CheckHandleName(title_.Text(), TextUse::RoomTitle)) return ShowBox(this, text::kBlankTitle);
    if (lock_.isChecked() && password_.text().isEmpty()) return ShowBox(this, text::kPasswordNeeded);
    QDialog::accept();
}

}  // namespace lobby
