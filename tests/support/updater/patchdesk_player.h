#pragma once

#include "support/desktop/xdotool.h"
#include "support/wait.h"

namespace test {

constexpr const char* kPatchdeskTitle = "patchdesk ver";

/// Presses the start button of a running `patchdesk` until it is enabled and its question opens, and then the second
/// answer. An empty `display` is the test's own.
inline bool ChooseNetworkPlay(const std::string& display = {}) {
    const std::string pressStart = "mousemove --window " + AwaitWindow(kPatchdeskTitle, display) + " 280 395 click 1";
    const auto asks = [&] {
        Xdotool(pressStart, display);
        return Xdotool("getactivewindow getwindowname", display) == "ゲームモード選択";
    };
    return WaitUntil(asks) && Xdotool("key Tab space", display);
}

}  // namespace test
