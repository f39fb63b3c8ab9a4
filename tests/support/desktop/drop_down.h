#pragma once

#include <chrono>
#include <string>

namespace test {

/// Whether a drop-down menu comes to be on the screen (`open`), or off it, within the deadline. `display` is an X
/// display's name; empty means the test's own.
bool AwaitDropDownMenu(bool open, std::chrono::seconds deadline = std::chrono::seconds(60),
                       const std::string& display = {});

}  // namespace test
