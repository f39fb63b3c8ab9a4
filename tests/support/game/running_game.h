#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/app/services.h"
#include "core/app/zyn_kr_frame.h"
#include "platform/os/clock.h"
#include "support/gfx/offscreen_surface.h"
#include "support/window/headless_window.h"

namespace test {

struct GameOptions {
    /// The command line. Servers inside the process take free ports unless it names some.
    std::vector<std::string> words;
    /// See `ZynKrFrame::drawFrames`. Buttons learn where they are by being drawn, so clicks need it on.
    bool draw = true;
    double frameSeconds = 1.0 / 60.0;
    /// Off, time passes by itself and `frameSeconds` is slept: for a game with players in other processes.
    bool manualClock = true;
    /// When given, receives the sound as raw 16-bit stereo samples, in real time whatever the clock.
    std::filesystem::path soundFile;
};

/// The whole game as the program starts it, on a window without a desktop and with silent sound. One at a time.
///
///     RunningGame game(installation);
///     ASSERT_TRUE(game.RunUntil([] { return gpPelInterface->GetState() == Screen::Title; }));
///     game.Tap(platform::key::kEnter);
///
/// Messages cross real sockets and the servers' threads. With the manual clock each has crossed before the next frame.
class RunningGame {
public:
    /// `installation` holds "data". Its folder "QX", made if missing, is the working directory and has the settings.
    explicit RunningGame(const std::filesystem::path& installation, const GameOptions& options = {});
    ~RunningGame();

    bool Started() const { return services_->Started(); }
    zframe::ZynKrFrame& Frame() const { return *GetZynKrFrame(); }
    HeadlessWindow& Window() const { return *window_; }
    bool IsOpen() const { return window_->IsOpen(); }
    /// The messages of `FatalStop` since the start, each of which also closed the window.
    std::vector<std::string> FatalStops() const;

    /// Lets that time pass and runs one turn of the loop. False once the window has closed.
    bool RunFrame(double seconds);
    bool RunFrames(int count = 1);
    bool RunSeconds(double seconds);
    /// Runs frames until the condition holds. False when the window closes, or `gameSeconds` pass, before that; the
    /// condition is not looked at once the window has closed.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double gameSeconds = 120.0);

    // Input arrives at the start of the next frame. Positions are client pixels.

    void Press(platform::KeyCode key) { window_->Post(platform::KeyPressed{key}); }
    void Release(platform::KeyCode key) { window_->Post(platform::KeyReleased{key}); }
    /// Holds the key for that many frames, and runs one more. Enter, Tab, Backspace and letters are typed as well.
    void Tap(platform::KeyCode key, int frames = 1);
    void MoveMouse(platform::Point position);
    void SetButton(platform::MouseButton button, bool down);
    /// Moves there, presses and lets go, with a frame for each.
    void Click(platform::Point position);
    /// Opens the menu, chooses the `MenuId`, and runs a frame.
    void ChooseMenuItem(int id);
    void Resize(platform::Extent size);

    /// The back buffer after the latest frame.
    gfx::Image Picture() const;

private:
    GameOptions options_;
    std::filesystem::path previousDirectory_ = std::filesystem::current_path();
    std::optional<platform::ManualClock> clock_;
    OffscreenSurface surface_{{800, 600}};
    HeadlessWindow* window_ = nullptr;
    mutable std::mutex fatalStopsMutex_;
    std::vector<std::string> fatalStops_;
    std::unique_ptr<Services> services_;
};

}  // namespace test
