#pragma once

#include <QDialog>

#include "lobby/app/prompts.h"
#include "lobby/dialogs/controls/limited_edit.h"

namespace lobby {

/// Shows a room, and perhaps asks whether to join, leave or delete it.
class CSessionInfoDlg final : public QDialog {
public:
    CSessionInfoDlg(const RoomPrompt& prompt, QWidget* parent);

    /// The password typed.
    std::string Result() const { return password_.Text(); }
    void accept() override;

private:
    PasswordEdit password_{this};
};

}  // namespace lobby
