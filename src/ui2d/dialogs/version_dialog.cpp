#include <QLabel>
#include <QMouseEvent>

#include "ui2d/dialogs/game_dialogs.h"
#include "ui2d/dialogs/modeless_dialog.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

/// It has no buttons: a click anywhere closes it.
class VersionDialog final : public ModelessDialog {
public:
    explicit VersionDialog(QWidget& owner) : ModelessDialog(owner, "バージョン情報") {
        auto* icon = new QLabel;
        icon->setPixmap(owner.windowIcon().pixmap(32));

        auto* row = new QHBoxLayout;
        row->setContentsMargins(24, 16, 24, 16);
        row->setSpacing(16);
        row->addWidget(icon);
        row->addWidget(new QLabel("ZYN DEMO Version 2.00"));
        Column().addLayout(row);
        WhenClosed([] { gpPelInterface->OnAboutClosed(); });
    }

private:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) reject();
    }
};

}  // namespace

void ShowVersionDialog(QWidget& owner) {
    (new VersionDialog(owner))->Open();
}
