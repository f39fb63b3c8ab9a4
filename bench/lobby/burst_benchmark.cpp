#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include "lobby/dialogs/dialog_prompts.h"
#include "lobby/dialogs/look.h"
#include "lobby/dialogs/main_dialog.h"
#include "platform/window/toolkit.h"
#include "support/lobby/stand_in_lobby_server.h"
#include "support/temp_dir.h"

namespace {

using namespace lobby;

constexpr int kBurst = 1000;

void RunUntil(const auto& condition) {
    while (!condition()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SendBurst(test::StandInLobby& server) {
    for (int i = 0; i < kBurst; ++i) {
        const session_member owner{.login_id = i, .member_name = Unpadded{"プレイヤー"}};
        server.Broadcast<parser_send_session_list>({.presence = 1,
                                                    .room = i,
                                                    .session_title = Unpadded{"だれでもどうぞ"},
                                                    .session_description = Unpadded{"初心者歓迎です。"},
                                                    .owner = owner,
                                                    .max_members = 4,
                                                    .current_members = 1,
                                                    .member_list = {1, {owner}}});
        server.Broadcast<parser_req_chat>(
            {.member_name = Unpadded{"プレイヤー"}, .chat_message = Unpadded{"こんにちは、よろしくお願いします。"}});
    }
}

/// From the server's sending to the painted window, with the real timer, sockets and chat log.
void ThousandRoomsAndChatLines(benchmark::State& state) {
    const auto toolkit = platform::Toolkit::StartOffscreen();
    ApplyLook();
    test::StandInLobbyServer server;
    const TempDir folder;
    folder.Write("roomdesk.ini", "server_addr = 127.0.0.1\naccount_name = a\nserver_port = " + server.Port());
    DialogPrompts prompts;
    CLobbyClientApp app(folder.Path(), prompts);
    app.LoadSettings();
    CLobbyMainDlg window(app);
    window.show();

    QTimer player;
    player.callOnTimeout([] {
        if (auto* login = qobject_cast<QDialog*>(QApplication::activeModalWidget())) login->accept();
    });
    player.start(50);
    RunUntil([&] { return app.Session().IsLoggedIn(); });
    player.stop();

    const auto* chat = window.findChild<QListWidget*>();
    for (auto _ : state) {
        const int lastLine = chat->count() + kBurst - 1;
        server.Call(SendBurst);
        RunUntil([&] { return chat->currentRow() == lastLine; });
        window.repaint();
    }
    state.SetLabel("target: 1 s");
}
BENCHMARK(ThousandRoomsAndChatLines)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
