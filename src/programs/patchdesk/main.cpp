#include "platform/os/clock.h"
#include "platform/os/instance_lock.h"
#include "platform/os/path.h"
#include "platform/window/toolkit.h"
#include "updater/dialogs/main_dialog.h"

int main(int argc, char** argv) {
    const auto toolkit = platform::Toolkit::Start("patchdesk");
    if (!toolkit) return 1;

    // During a self-update, the process that started this one still has to let go of the lock. That is why the lock
    // is taken last: it goes first, without waiting for the toolkit to be taken down.
    constexpr unsigned kHandOverMilliseconds = 1000;
    platform::SleepMilliseconds(kHandOverMilliseconds);

    const auto onlyInstance = platform::InstanceLock::Acquire("patchdesk");
    if (!onlyInstance) return 0;
    return RunMessageLoop(SelfUpdate(platform::OwnProgramPath(), {argv + 1, argv + argc}));
}
