#include "lobby/dialogs/login_dialog.h"

#include <QLabel>
#include <QPainter>

#include "core/util/format.h"
#include "lobby/app/text_checks.h"
#include "lobby/app/texts.h"
#include "lobby/dialogs/look.h"

namespace lobby {
namespace {

constexpr int kMaxNameBytes = 16;

constexpr QRect kNameLabel(8, 18, 90, 16);
constexpr QRect kNameEdit(100, 16, 140, 18);
constexpr QRect kPasswordLabel(8, 40, 90, 16);
constexpr QRect kPasswordEdit(100, 38, 140, 18);
constexpr QRect kVersionLabel(8, 254, 168, 16);
constexpr QPoint kOkButton(186, 248);
constexpr QPoint kCancelButton(292, 248);

void SetUp(CSkinButton& button, const char* caption, QPoint place) {
    button.LoadSkin("BTN_LOGIN");
    button.setText(caption);
    button.move(place);
}

}  // namespace

CLoginDlg::CLoginDlg(const std::string& accountName, QWidget* parent) : QDialog(parent), name_(kMaxNameBytes, this) {
    setWindowTitle("ロビーサーバへログインします");
    background_.LoadFromResource("LOGINDLG_BG");
    setFixedSize(background_.Size());

    // A plain label on the window's ground: only the two field names are written in the skin's colour.
    QLabel* version =
        PlainLabel(Format(text::kProtocolVersionLine, kProtocolVersion / 100, kProtocolVersion % 100), this);
    version->setGeometry(kVersionLabel);
    version->setAlignment(Qt::AlignVCenter);
    version->setAutoFillBackground(true);

    name_.setGeometry(kNameEdit);
    password_.setGeometry(kPasswordEdit);
    SetUp(ok_, "ログイン", kOkButton);
    SetUp(cancel_, "キャンセル", kCancelButton);
    ok_.setDefault(true);
    ok_.setEnabled(false);

    connect(&ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(&name_, &QLineEdit::textChanged, this, [this] { ok_.setEnabled(!name_.text().isEmpty()); });

    name_.setText(ToQt(accountName));
    name_.selectAll();
    name_.setFocus();
}

void CLoginDlg::accept() {
    if (!CheckHandleName(name_.Text(), TextUse::HandleName)) return ShowBox(this, text::kBadHandleName);
    QDialog::accept();
}

void CLoginDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    background_.DrawBitmap(painter, rect());
    painter.setPen(Qt::white);
    painter.drawText(kNameLabel, Qt::AlignVCenter, "ハンドルネーム");
    painter.drawText(kPasswordLabel, Qt::AlignVCenter, "パスワード");
}

}  // namespace lobby
