#include "platform/os/clock.h"
#include "platform/os/instance_lock.h"
#include "platform/os/path.h"
#include "platform/window/toolkit.h"
#include "updater/dialogs/main_dialog.h"

int main(int argc, char** argv) {
    // During a self-update, the process that started this one still has to end.
    constexpr unsigned kHandOverMilliseconds = 1000;
    platform::SleepMilliseconds(kHandOverMilliseconds);

    const auto onlyInstance = platform::InstanceLock::Acquire("patchdesk");
    if (!onlyInstance) return 0;
    const auto toolkit = platform::Toolkit::Start("patchdesk");
    if (!toolkit) return 1;
    return RunMessageLoop(SelfUpdate(platform::OwnProgramPath(), {argv + 1, argv + argc}));
}
