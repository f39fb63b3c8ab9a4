#include "lobby/dialogs/dialog_prompts.h"

#include <QApplication>

#include "lobby/dialogs/create_session_dialog.h"
#include "lobby/dialogs/info_message_dialog.h"
#include "lobby/dialogs/login_dialog.h"
#include "lobby/dialogs/look.h"
#include "lobby/dialogs/option_dialog.h"
#include "lobby/dialogs/session_info_dialog.h"
#include "lobby/dialogs/text_color_dialog.h"

namespace lobby {
namespace {

QWidget* Uppermost() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) return window;
    }
    return nullptr;
}

template <class Dialog>
auto Ask(const auto&... arguments) {
    Dialog dialog(arguments..., Uppermost());
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Result()) : std::nullopt;
}

}  // namespace

void DialogPrompts::ShowMessage(const std::string& text, MessageIcon icon) {
    ShowBox(Uppermost(), text, icon);
}

bool DialogPrompts::Confirm(const std::string& question) {
    return AskYesNo(Uppermost(), question);
}

void DialogPrompts::ShowNotice(const std::string& notice) {
    CInfoMsgDlg(notice, Uppermost()).exec();
}

std::optional<Account> DialogPrompts::AskLogin(const std::string& accountName) {
    return Ask<CLoginDlg>(accountName);
}

std::optional<NewRoom> DialogPrompts::AskNewRoom() {
    return Ask<CCreateSessionDlg>();
}

std::optional<std::string> DialogPrompts::ShowRoomInfo(const RoomPrompt& prompt) {
    return Ask<CSessionInfoDlg>(prompt);
}

std::optional<Options> DialogPrompts::AskOptions(const Options& current) {
    return Ask<COptionDlg>(current);
}

std::optional<Colour> DialogPrompts::AskColour(Colour current) {
    return Ask<CTextColorDialog>(current);
}

}  // namespace lobby
