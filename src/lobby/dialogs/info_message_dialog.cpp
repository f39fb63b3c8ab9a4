#include "lobby/dialogs/info_message_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "lobby/app/text_checks.h"
#include "lobby/dialogs/look.h"

namespace lobby {

CInfoMsgDlg::CInfoMsgDlg(const std::string& notice, QWidget* parent) : QDialog(parent) {
    constexpr QSize kSize(400, 200);
    setWindowTitle("サーバからのお知らせ");
    setFixedSize(kSize);

    auto* lines = new QPlainTextEdit(ToQt(NoticeLines(notice)));
    lines->setReadOnly(true);
    lines->setFocusPolicy(Qt::ClickFocus);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lines);
    column->addWidget(OkButton(*this));
}

}  // namespace lobby
