#include "support/game/running_game.h"

#include <cmath>
#include <cstdlib>
#include <thread>

#include "core/app/command_line.h"
#include "core/util/debug.h"
#include "game/world/net_frame.h"

namespace test {
namespace {

/// Gives the other threads a chance in every frame.
constexpr std::chrono::microseconds kFramePause{200};

NetStartParams ParamsWithFreePorts(const std::vector<std::string>& words) {
    const NetStartParams defaults;
    NetStartParams params = ParseCommandLine(words);
    if (params.Has(net_mode::kLobbyServer) && params.lb_port == defaults.lb_port) params.lb_port = "0";
    if (params.Has(net_mode::kRelayServer) && params.rs_port == defaults.rs_port) params.rs_port = "0";
    return params;
}

std::optional<char16_t> CharacterOf(platform::KeyCode key) {
    using namespace platform::key;
    if (key >= 'A' && key <= 'Z') return static_cast<char16_t>(key - 'A' + 'a');
    if (key == kEnter || key == kTab || key == kBackspace) return key;
    return std::nullopt;
}

}  // namespace

RunningGame::RunningGame(const std::filesystem::path& installation, const GameOptions& options) : options_(options) {
    ::setenv("SDL_AUDIODRIVER", options.soundFile.empty() ? "dummy" : "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", options.soundFile.c_str(), 1);
    std::filesystem::create_directories(installation / "QX");
    std::filesystem::current_path(installation / "QX");
    if (options.manualClock) clock_.emplace();

    services_ = std::make_unique<Services>(ParamsWithFreePorts(options.words), [this](const auto& windowOptions) {
        auto window = std::make_unique<HeadlessWindow>(windowOptions, &surface_);
        window_ = window.get();
        return window;
    });
    Frame().drawFrames = options.draw;
    SetFatalStopHandler([this](std::string_view message) {
        const std::scoped_lock lock(fatalStopsMutex_);
        fatalStops_.emplace_back(message);
        window_->PostClose();
    });
}

RunningGame::~RunningGame() {
    services_.reset();
    std::filesystem::current_path(previousDirectory_);
}

std::vector<std::string> RunningGame::FatalStops() const {
    const std::scoped_lock lock(fatalStopsMutex_);
    return fatalStops_;
}

bool RunningGame::RunFrame(double seconds) {
    const auto time = std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
    if (clock_) clock_->Advance(time);
    std::this_thread::sleep_for(clock_ ? kFramePause : time);
    if (!Frame().RunOnce()) return false;
    // Or a message would take the more frames the busier the machine is.
    if (clock_) GetNetFrame()->FlushServers();

    // However slow the device is, no frame's draw is to be dropped.
    FrameSyncQuery& sync = Frame().postProcess.Sync();
    while (sync.IsWaiting()) {
        std::this_thread::sleep_for(kFramePause);
        sync.Wait(0.0f);
    }
    return true;
}

bool RunningGame::RunFrames(int count) {
    while (count-- > 0 && RunFrame(options_.frameSeconds)) {
    }
    return IsOpen();
}

bool RunningGame::RunSeconds(double seconds) {
    return RunFrames(static_cast<int>(std::lround(seconds / options_.frameSeconds)));
}

bool RunningGame::RunUntil(const std::function<bool()>& condition, double gameSeconds) {
    // Once the window has closed, the game tears its objects down, and what the condition looks at may be gone.
    for (double passed = 0.0; IsOpen(); passed += options_.frameSeconds) {
        if (condition()) return true;
        if (passed > gameSeconds) return false;
        RunFrames();
    }
    return false;
}

void RunningGame::Tap(platform::KeyCode key, int frames) {
    Press(key);
    if (const auto character = CharacterOf(key)) window_->Post(platform::CharTyped{*character});
    RunFrames(frames);
    Release(key);
    RunFrames();
}

void RunningGame::MoveMouse(platform::Point position) {
    window_->pointer = position;
    window_->Post(platform::PointerMoved{position});
}

void RunningGame::SetButton(platform::MouseButton button, bool down) {
    using enum platform::ButtonAction;
    window_->Post(platform::ButtonChanged{button, down ? Press : Release, window_->pointer});
}

void RunningGame::Click(platform::Point position) {
    MoveMouse(position);
    RunFrames();
    for (const bool down : {true, false}) {
        SetButton(platform::MouseButton::Left, down);
        RunFrames();
    }
}

void RunningGame::ChooseMenuItem(int id) {
    window_->Dispatch(platform::MenuOpened{});
    window_->Dispatch(platform::MenuClosed{});
    window_->Dispatch(platform::MenuCommand{id});
    RunFrames();
}

void RunningGame::Resize(platform::Extent size) {
    window_->size = size;
    window_->Dispatch(platform::Resized{.size = size});
}

gfx::Image RunningGame::Picture() const {
    gfx::Device& device = *Frame().GetDevice();
    return device.ReadPixels(device.BackBuffer());
}

}  // namespace test
