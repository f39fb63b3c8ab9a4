#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/app/command_line.h"
#include "core/app/services.h"
#include "platform/os/instance_lock.h"
#include "platform/window/toolkit.h"

int main(int argc, char** argv) {
    const auto toolkit = platform::Toolkit::Start("zynplay");
    if (!toolkit) return EXIT_FAILURE;

    const auto onlyInstance = platform::InstanceLock::Acquire("zynplay");
    if (!onlyInstance) {
        platform::ShowErrorBox("アプリケーションは既に起動しています");
        return EXIT_SUCCESS;
    }
    // Without the lock nothing would keep a second game off this one's ports and files, so the game does not start.
    // It is a start that failed, and ends as one.
    if (!onlyInstance->IsTaken()) {
        std::fputs("zynplay: cannot make the lock that keeps a second game from starting\n", stderr);
        return EXIT_FAILURE;
    }

    const NetStartParams params = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::printf("mode = %u, lb_addr=%s,rs_addr=%s\n", params.mode, params.lb_addr.c_str(), params.rs_addr.c_str());
    std::fflush(stdout);

    return Services(params, platform::OpenWindow).Run();
}
