// The frame's window: its events, its size and its screen mode.

#include <utility>

#include "core/app/kr_frame.h"
#include "core/app/window_sizing.h"
#include "core/input/win_global_input.h"
#include "core/util/config_file.h"
#include "core/util/format.h"
#include "core/view/view_scale.h"
#include "platform/os/clock.h"
#include "ui2d/dialogs/pel_d3d_settings_dialog.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/virtual_screen/virtual_screen.h"
#include "ui2d/window/jor_window_manager.h"

namespace {

constexpr std::chrono::milliseconds kMenuTimerPeriod{10};

/// Virtual-screen units per pixel of the client area: the reciprocals of its 800 x 600, as floats.
constexpr float kPixelScaleX = 0.00125f;
constexpr float kPixelScaleY = 0.0016666667f;

int ReadConfigInt(std::string_view key, int otherwise) {
    const std::optional<std::string> text = ReadConfigString(key);
    return text ? LeadingInt(*text) : otherwise;
}

}  // namespace

// Events

void KrFrame::MsgProc(const platform::WindowEvent& event) {
    if (WinGlobalInput* input = GetWinGlobalInput()) input->HandleEvent(event);
    HandleMessage(event);
    Framework::MsgProc(event);
}

void KrFrame::HandleMessage(const platform::WindowEvent& event) {
    using namespace platform;
    std::visit(Overloaded{
                   [this](const Resized&) { UpdateScreenScale(); },
                   [](const Sizing& sizing) { ConstrainSizing(sizing.edge, *sizing.area); },
                   [](const Exposed&) {
                       if (CJorWindowManager* windows = WindowManager()) windows->TraceWindows();
                   },
                   [this](const KeyPressed& press) {
                       if (press.key == key::kEscape && !press.repeat) OnScreenModeCommand();
                   },
                   [this](const MenuCommand& command) { OnMenuCommand(command.id); },
                   [this](const MenuOpened&) { OnMenuOpened(); },
                   [this](const MenuClosed&) { GetWindow()->StopTimer(); },
                   // The game has no idle moments for a screen saver to fill, even when nobody presses a key.
                   [this](const FocusChanged& change) { GetWindow()->HoldScreenSaver(change.focused); },
                   [](const auto&) {},
               },
               event);
}

void KrFrame::OnMenuCommand(int id) {
    if (gpPelInterface) gpPelInterface->OnCommand(id);
    if (id == kMenuScreenMode) OnScreenModeCommand();
    if (id == kMenuShadow) {
        Pause(true);
        RebuildDevice();
        Pause(false);
    }
}

// An open menu pauses the loop and its timer, but the game must go on: the other players do not wait.
void KrFrame::OnMenuOpened() {
    if (gpPelInterface) gpPelInterface->UpdateShadowMenu();
    menuTickTime_ = platform::MonotonicSeconds();
    GetWindow()->StartTimer(kMenuTimerPeriod, [this] { OnMenuTimer(); });
}

void KrFrame::OnMenuTimer() {
    const double now = platform::MonotonicSeconds();
    const auto elapsed = static_cast<float>(now - std::exchange(menuTickTime_, now));
    if (elapsed > 0.0f) UpdateAndDraw(elapsed);
}

void KrFrame::OnScreenModeCommand() {
    Pause(true);
    ChangeDisplayMode();
    Pause(false);
    if (GlobalInput* input = GetGlobalInput()) input->CloseImeWindow();
    UpdateScreenScale();
}

// Size and screen mode

void KrFrame::UpdateScreenScale() {
    const platform::Extent client = GetWindow()->ClientSize();
    if (client.width <= 0 || client.height <= 0) return;

    clientSize_ = GetDevice() ? GetBackBufferSize() : client;
    SetViewSizes(client, GetBackBufferSize());
    // A product with the reciprocal, not a quotient: the two differ by a float step at some sizes (1280 gives
    // 1.5999999 where 1280 / 800 gives 1.6).
    SetScreenScaleX(static_cast<float>(clientSize_.width) * kPixelScaleX);
    SetScreenScaleY(static_cast<float>(clientSize_.height) * kPixelScaleY);
    if (gpPelInterface) gpPelInterface->ResyncSprites();
}

AppResult KrFrame::StartInFullScreen() {
    if (!settings_.fullScreen.combination) return GiveUpModeChange(AppResult::NoCompatibleDevices);

    const ScreenMode desktop = displaySystem_->DesktopMode(0);
    settings_.fullScreen.displayMode = {
        .width = ReadConfigInt("WIDTH", desktop.width),
        .height = ReadConfigInt("HEIGHT", desktop.height),
        .format = static_cast<gfx::Format>(ReadConfigInt("FORMAT", static_cast<int>(desktop.format))),
        .refreshRate = ReadConfigInt("REFRESHRATE", desktop.refreshRate)};
    settings_.isWindowed = false;
    showCursorInFullScreen_ = true;
    return RebuildDevice();
}

AppResult KrFrame::ChangeDisplayMode() {
    if (!IsWindowed() && Failed(SwitchWindowMode())) return AppResult::Failed;

    CPelD3DSettingsDialog dialog(catalog_, settings_);
    if (!dialog.ShowDialog(*GetWindow())) return AppResult::Ok;

    settings_ = dialog.Settings();
    const AppResult result = RebuildDevice();
    if (!Failed(result)) StoreDisplayMode();
    return result;
}

void KrFrame::StoreDisplayMode() const {
    WriteConfigString("WINDOW", IsWindowed() ? "1" : "0");
    if (IsWindowed()) return;

    const ScreenMode& mode = settings_.fullScreen.displayMode;
    WriteConfigString("REFRESHRATE", std::to_string(mode.refreshRate));
    WriteConfigString("FORMAT", std::to_string(static_cast<int>(mode.format)));
    WriteConfigString("WIDTH", std::to_string(mode.width));
    WriteConfigString("HEIGHT", std::to_string(mode.height));
}
