#pragma once

#include <optional>
#include <string>

/// Working real windows from outside. `display` is an X display's name; empty means the test's own.
namespace test {

/// What the commands printed, without the last line end; nothing when they failed. They go through the shell.
std::optional<std::string> Xdotool(const std::string& commands, const std::string& display = {});

/// The id of a visible window whose title matches the pattern, once there is one; empty if none comes.
std::string AwaitWindow(const std::string& titlePattern, const std::string& display = {});

/// Brings the window to the front and clicks at a point of it.
bool ClickIn(const std::string& window, int x, int y, const std::string& display = {});

/// Brings the game's window to the front and clicks the title of its first menu.
bool ClickFirstMenu(const std::string& window, const std::string& display = {});

/// Opens the first menu of the game's window with a click on its title, as a player does (Alt with a letter opens
/// none), and types the keys into it once it shows: "Right" goes on to the next menu, a letter chooses that item.
bool ChooseInGameMenu(const std::string& window, const std::string& keys, const std::string& display = {});

}  // namespace test
