#include "lobby/dialogs/run_lobby_client.h"

#include <QApplication>

#include "lobby/dialogs/dialog_prompts.h"
#include "lobby/dialogs/look.h"
#include "lobby/dialogs/main_dialog.h"

namespace lobby {

int RunLobbyClient(const std::filesystem::path& programFolder, const std::vector<std::string>& arguments) {
    ApplyLook();
    DialogPrompts prompts;
    CLobbyClientApp app(programFolder, prompts);
    const bool mayRun = app.InitInstance(arguments);
    if (mayRun) {
        CLobbyMainDlg window(app);
        window.show();
        QApplication::exec();
    }
    app.ExitInstance();
    return mayRun ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace lobby
