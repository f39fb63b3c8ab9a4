#include "support/desktop/xdotool.h"

#include <cstdio>

#include "core/util/format.h"
#include "support/wait.h"

namespace test {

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
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return window.has_value();
    };
    return WaitUntil(found, std::chrono::seconds(60)) ? *window : "";
}

bool ClickIn(const std::string& window, int x, int y, const std::string& display) {
    const char* id = window.c_str();
    return Xdotool(Format("windowactivate --sync %s mousemove --window %s %d %d click 1", id, id, x, y), display)
        .has_value();
}

}  // namespace test
