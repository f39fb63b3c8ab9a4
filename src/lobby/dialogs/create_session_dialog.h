#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include "lobby/dialogs/controls/limited_edit.h"
#include "lobby/session/room.h"

namespace lobby {

/// Asks what a new room is to be like.
class CCreateSessionDlg final : public QDialog {
public:
    explicit CCreateSessionDlg(QWidget* parent);

    NewRoom Result() const;
    void accept() override;

private:
    LimitedEdit title_;
    LimitedEdit description_;
    QComboBox maxMembers_{this};
    QCheckBox lock_{"部屋をロックする", this};
    PasswordEdit password_{this};
};

}  // namespace lobby
