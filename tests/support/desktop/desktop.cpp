#include "support/desktop/desktop.h"

#include <stdexcept>

#include "platform/os/file.h"
#include "support/wait.h"

namespace test {
namespace {

/// The first line of the file, once it is there.
std::string AwaitLine(const std::filesystem::path& file) {
    std::string text;
    const auto isThere = [&] { return (text = platform::ReadTextFile(file).value_or("")).ends_with('\n'); };
    if (!WaitUntil(isThere, std::chrono::seconds(60))) throw std::runtime_error("the display did not start");
    return text.substr(0, text.find('\n'));
}

}  // namespace

Desktop::Desktop()
    : server_({"sh", "-c", "exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>number"},
              {.workingDirectory = scratch_.Path(), .log = scratch_ / "log"}),
      display_(":" + AwaitLine(scratch_ / "number")),
      windowManager_({"openbox", "--sm-disable", "--startup", "sh -c 'echo >managed'"},
                     {scratch_.Path(), Environment(), scratch_ / "log"}) {
    AwaitLine(scratch_ / "managed");
}

Desktop::~Desktop() {
    // Killed, it would leave its socket behind.
    server_.Signal(SIGTERM);
    server_.Wait();
}

std::map<std::string, std::string> Desktop::Environment() const {
    return {{"DISPLAY", display_},
            {"HOME", scratch_.Path()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_RUNTIME_DIR", scratch_.Path()}};
}

}  // namespace test
