#include "lobby/dialogs/option_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>

#include "lobby/app/texts.h"
#include "lobby/dialogs/look.h"

namespace lobby {

COptionDlg::COptionDlg(const Options& current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kSettings);
    chatLog_.setChecked(current.chatLog);
    (current.chatDisplay == ChatDisplay::Switched ? switched_ : sideBySide_).setChecked(true);
    sound_.setChecked(current.soundNotify);

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow("ログ", &chatLog_);
    form->addRow("チャット表示", &sideBySide_);
    form->addRow("", &switched_);
    form->addRow("サウンド", &sound_);
    form->addRow(OkCancelButtons(*this));
}

Options COptionDlg::Result() const {
    return {.chatLog = chatLog_.isChecked(),
            .chatDisplay = switched_.isChecked() ? ChatDisplay::Switched : ChatDisplay::SideBySide,
            .soundNotify = sound_.isChecked()};
}

}  // namespace lobby
