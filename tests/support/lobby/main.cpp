// A lobby server for trying roomdesk by hand: stand_in_lobby [PORT [ADDRESS]]. It serves until it is interrupted.

#include <csignal>
#include <cstdio>

#include "support/lobby/stand_in_lobby_server.h"

int main(int argc, char** argv) {
    // Before any thread starts, so that all of them leave these signals to `sigwait`.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    try {
        const orv_qsp::endpoint listen{.host = argc > 2 ? argv[2] : "127.0.0.1", .port = argc > 1 ? argv[1] : "45601"};
        const test::StandInLobbyServer server(listen);
        std::printf("listening on %s:%s\n", listen.host.c_str(), server.Port().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&endings, &signal);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
