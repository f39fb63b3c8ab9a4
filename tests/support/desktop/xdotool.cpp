#include "support/desktop/xdotool.h"

#include <cstdio>

#include "core/util/format.h"
#include "support/desktop/drop_down.h"
#include "support/wait.h"

namespace test {
namespace {

using namespace std::chrono_literals;

/// Where the title of the first menu lies in the game's window.
constexpr int kFirstMenuX = 20;
constexpr int kFirstMenuY = 10;

}  // namespace

std::optional<std::string> Xdotool(const std::string& commands, const std::string& display) {
    const std::string prefix = display.empty() ? "" : "DISPLAY=" + display;
    FILE* pipe = popen((prefix + " LC_ALL=C.UTF-8 timeout 30 xdotool " + commands + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    if (pclose(pipe) != 0) return std::nullopt;
    return std::string(TrimBlanks(output));
}

std::string AwaitWindow(const std::string& titlePattern, const std::string& display) {
    const std::string search = "search --onlyvisible --limit 1 --name '" + titlePattern + "'";
    std::optional<std::string> window;
    const auto found = [&] {
        window = Xdotool(search, display);
        if (!window) std::this_thread::sleep_for(50ms);
        return window.has_value();
    };
    return WaitUntil(found, 60s) ? *window : "";
}

bool ClickIn(const std::string& window, int x, int y, const std::string& display) {
    const char* id = window.c_str();
    return Xdotool(Format("windowactivate --sync %s mousemove --window %s %d %d click 1", id, id, x, y), display)
        .has_value();
}

bool ClickFirstMenu(const std::string& window, const std::string& display) {
    return ClickIn(window, kFirstMenuX, kFirstMenuY, display);
}

bool ChooseInGameMenu(const std::string& window, const std::string& keys, const std::string& display) {
    return ClickFirstMenu(window, display) && AwaitDropDownMenu(true, 60s, display) &&
           Xdotool("key " + keys, display).has_value();
}

}  // namespace test
