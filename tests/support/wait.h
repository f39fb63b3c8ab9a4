#pragma once

#include <chrono>
#include <thread>

/// Polls until the condition holds; false if it still does not at the deadline, which is in real time and generous
/// because the machine may be busy.
[[nodiscard]] bool WaitUntil(auto&& condition, std::chrono::seconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
