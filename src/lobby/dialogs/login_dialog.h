#pragma once

#include <QDialog>

#include "lobby/app/prompts.h"
#include "lobby/dialogs/controls/limited_edit.h"
#include "lobby/dialogs/controls/skin_button.h"

namespace lobby {

/// Asks for the handle name and the password.
class CLoginDlg final : public QDialog {
public:
    CLoginDlg(const std::string& accountName, QWidget* parent);

    Account Result() const { return {name_.Text(), password_.Text()}; }
    void accept() override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CDibBitmap background_;
    LimitedEdit name_;
    PasswordEdit password_{this};
    CSkinButton ok_{this};
    CSkinButton cancel_{this};
};

}  // namespace lobby
