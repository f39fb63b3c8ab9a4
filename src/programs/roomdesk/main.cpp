// The lobby client. The update client starts it as "roomdesk start".

#include <cstdlib>

#include "lobby/dialogs/run_lobby_client.h"
#include "platform/os/path.h"
#include "platform/window/toolkit.h"

int main(int argc, char** argv) {
    const auto toolkit = platform::Toolkit::Start("roomdesk");
    if (!toolkit) return EXIT_FAILURE;
    return lobby::RunLobbyClient(platform::OwnProgramPath().parent_path(), {argv + 1, argv + argc});
}
