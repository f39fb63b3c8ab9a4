#include "lobby/dialogs/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "core/util/format.h"
#include "lobby/app/lobby_client_app.h"
#include "lobby/app/texts.h"
#include "lobby/dialogs/look.h"

namespace lobby {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("バージョン情報");
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon());

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(PlainLabel(Format(text::kClientVersionLine, kClientVersion / 100, kClientVersion % 100)), 0, 1);
    grid->addWidget(PlainLabel(Format(text::kProtocolVersionLine, kProtocolVersion / 100, kProtocolVersion % 100)), 1,
                    1);
    grid->addWidget(OkButton(*this), 2, 1);
}

}  // namespace lobby
