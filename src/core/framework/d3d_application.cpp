#include "core/framework/d3d_application.h"

#include <cstdio>
#include <utility>

#include "core/framework/device_cursor.h"
#include "core/framework/frame_timer.h"
#include "core/framework/gl_display_system.h"
#include "core/util/format.h"
#include "platform/os/clock.h"
#include "renderer/core/frame.h"

namespace {

constexpr std::size_t kMaxStatsLength = 89;
constexpr unsigned kLostDeviceSleepMs = 100;

std::string DeviceStats(const DeviceChoice& choice, const gfx::Device& device) {
    constexpr const char* kProcessing[] = {"sw", "mixed", "hw", "pure hw"};
    const bool hardware = choice.device->type == DeviceType::Hardware;
    const char* type = hardware ? "HAL" : choice.device->type == DeviceType::Reference ? "REF" : "SW";
    const char* simulated = !hardware && choice.vertexProcessing != SOFTWARE_VP ? "simulated " : "";
    std::string text = Format("%s (%s%s vp)", type, simulated, kProcessing[choice.vertexProcessing]);
    if (hardware) text += ": " + device.Description();
    return text.substr(0, kMaxStatsLength);
}

std::string FrameStats(float framesPerSecond, const PresentParameters& present) {
    const auto name = [](gfx::Format format) { return D3DFormatName(format, false); };
    const SurfaceChoice& surface = present.surface;
    std::string buffers = name(surface.adapterFormat);
    if (surface.backBufferFormat != surface.adapterFormat) {
        buffers = "backbuf " + name(surface.backBufferFormat) + ", adapter " + buffers;
    }
    if (present.depthFormat) buffers += " (" + name(*present.depthFormat) + ")";
    if (present.multisampling == Multisampling::NonMaskable) buffers += " (Nonmaskable Multisample)";
    if (present.multisampling > Multisampling::NonMaskable) {
        buffers += Format(" (%dx Multisample)", static_cast<int>(present.multisampling));
    }
    const auto [width, height] = present.backBufferSize;
    return Format("%.02f fps (%dx%d), %s", framesPerSecond, width, height, buffers.c_str()).substr(0, kMaxStatsLength);
}

}  // namespace

CD3DApplication::CD3DApplication() {
    gD3DApp = this;
    FrameTimer(TimerCommand::Stop);
}

CD3DApplication::~CD3DApplication() {
    if (window_) window_->SetEventHandler({});
    gD3DApp = nullptr;
}

// Starting

AppResult CD3DApplication::Create(const WindowFactory& openWindow) {
    window_ = openWindow(windowOptions_);
    window_->SetEventHandler([this](const platform::WindowEvent& event) {
        if (window_->IsOpen()) MsgProc(event);
    });
    if (const AppResult result = StartUp(); Failed(result)) return ShowErrorBox(result, ErrorKind::MustExit);
    Pause(false);
    return AppResult::Ok;
}

std::unique_ptr<DisplaySystem> CD3DApplication::CreateDisplaySystem() {
    return std::make_unique<GlDisplaySystem>(*window_);
}

AppResult CD3DApplication::StartUp() {
    displaySystem_ = CreateDisplaySystem();
    catalog_.demands.confirm = [this](const auto&... offer) { return !Failed(ConfirmDevice(offer...)); };
    catalog_.Build(*displaySystem_);
    if (const AppResult result = PickStartSettings(); Failed(result)) return result;

    FrameTimer(TimerCommand::Start);
    if (const AppResult result = OneTimeSceneInit(); Failed(result)) return result;
    return OpenDevice();
}

AppResult CD3DApplication::PickStartSettings() {
    const bool fullScreen = PickFullscreenSettings();
    const bool windowed = PickWindowedSettings();
    return fullScreen || windowed ? AppResult::Ok : AppResult::NoCompatibleDevices;
}

bool CD3DApplication::PickWindowedSettings(std::optional<DeviceType> required) {
    if (catalog_.Adapters().empty()) return false;
    const auto choice = BestWindowedChoice(catalog_, displaySystem_->DesktopMode(0), required);
    if (!choice) return false;
    settings_.windowed = *choice;
    settings_.isWindowed = true;
    return true;
}

bool CD3DApplication::PickFullscreenSettings(std::optional<DeviceType> required) {
    const auto choice = BestFullScreenChoice(catalog_, required);
    if (!choice) return false;
    settings_.fullScreen = *choice;
    settings_.isWindowed = false;
    return true;
}

// The device's life

void CD3DApplication::AdjustWindowForChange() {
    window_->SetFullScreen(IsWindowed() ? std::nullopt : std::optional(settings_.fullScreen.adapter->ordinal));
}

void CD3DApplication::FillPresentParams() {
    const DeviceChoice& choice = settings_.Current();
    present_ = {.surface = *choice.combination,
                .backBufferSize = window_->ClientSize(),
                .multisampling = choice.multisampling,
                .multisampleQuality = choice.multisampleQuality,
                .presentInterval = choice.presentInterval};
    if (catalog_.demands.usesDepthBuffer) present_.depthFormat = choice.depthFormat;
    if (!IsWindowed()) {
        present_.backBufferSize = {choice.displayMode.width, choice.displayMode.height};
        present_.refreshRate = choice.displayMode.refreshRate;
    }
}

AppResult CD3DApplication::OpenDevice() {
    if (!settings_.Current().combination) return AppResult::NoCompatibleDevices;
    const AppResult result = CreateDeviceAndObjects();
    if (!Failed(result)) return result;

    CloseDevice();
    const bool hardwareAtFault =
        result != AppResult::MediaNotFound && settings_.Current().device->type == DeviceType::Hardware;
    if (!hardwareAtFault || !PickWindowedSettings(DeviceType::Reference)) return result;
    AdjustWindowForChange();
    ShowErrorBox(result, ErrorKind::SwitchedToReference);
    return OpenDevice();
}

AppResult CD3DApplication::CreateDeviceAndObjects() {
    AdjustSettings();
    AdjustWindowForChange();
    FillPresentParams();
    const DeviceChoice& choice = settings_.Current();
    if (choice.device->traits.nullReference) ShowErrorBox(AppResult::NullReferenceDevice, ErrorKind::Warning);
    if (const AppResult result = displaySystem_->CreateDevice(present_, choice.vertexProcessing, device_);
        Failed(result)) {
        return result;
    }
    deviceStats_ = DeviceStats(choice, *device_);
    PlaceCursor();

    if (const AppResult result = InitDeviceObjects(); Failed(result)) {
        DeleteDeviceObjects();
        return result;
    }
    objectsInitialised_ = true;
    return RestoreObjects();
}

void CD3DApplication::PlaceCursor() {
    if (!IsWindowed() && showCursorInFullScreen_) {
        CopyCursorToDevice(*displaySystem_, windowOptions_.cursor, windowOptions_.cursorHotSpot, true);
    }
    window_->ConfinePointer(!IsWindowed() && clipCursorInFullScreen_);
}

AppResult CD3DApplication::RestoreObjects() {
    const AppResult result = RestoreDeviceObjects();
    objectsRestored_ = !Failed(result);
    if (!objectsRestored_) InvalidateDeviceObjects();
    return result;
}

void CD3DApplication::InvalidateObjects() {
    if (std::exchange(objectsRestored_, false)) InvalidateDeviceObjects();
}

AppResult CD3DApplication::ResetDevice() {
    InvalidateObjects();
    FillPresentParams();
    if (const AppResult result = displaySystem_->ResetDevice(*device_, present_); Failed(result)) return result;
    PlaceCursor();
    return RestoreObjects();
}

void CD3DApplication::CloseDevice() {
    InvalidateObjects();
    if (std::exchange(objectsInitialised_, false)) DeleteDeviceObjects();
    device_.reset();
}

AppResult CD3DApplication::SwitchWindowMode() {
    const SurfaceChoice before = present_.surface;
    Pause(true);
    settings_.isWindowed = !settings_.isWindowed;

    const D3DFormatCombination* after = settings_.Current().combination;
    AppResult result;
    if (device_ && after && after->adapter == before.adapter && after->deviceType == before.deviceType) {
        AdjustSettings();
        AdjustWindowForChange();
        result = ResetDevice();
    } else {
        CloseDevice();
        result = OpenDevice();
    }
    if (Failed(result)) return GiveUpModeChange(result);
    Pause(false);
    return result;
}

AppResult CD3DApplication::GiveUpModeChange(AppResult cause) {
    settings_.isWindowed = true;
    AdjustWindowForChange();
    window_->ConfinePointer(false);
    return ShowErrorBox(AsResetFailure(cause), ErrorKind::MustExit);
}

AppResult CD3DApplication::ShowErrorBox(AppResult code, ErrorKind kind) {
    if (mustExit_) return code;
    if (code == AppResult::DriverInternalError) kind = ErrorKind::MustExit;
    const std::string text = ErrorText(code, kind);
    if (kind == ErrorKind::MustExit) {
        mustExit_ = true;
        RequestClose();
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    window_->ShowMessage(mustExit_ ? platform::MessageKind::Error : platform::MessageKind::Warning, text,
                         windowOptions_.title);
    return code;
}

// Events

void CD3DApplication::MsgProc(const platform::WindowEvent& event) {
    using namespace platform;
    std::visit(Overloaded{
                   [this](const CloseRequested&) { RequestClose(); },
                   [this](const MenuCommand& command) {
                       if (command.id == kExitCommand) RequestClose();
                   },
                   [this](const MenuOpened&) { PauseFor(menuOpen_, true); },
                   [this](const MenuClosed&) { PauseFor(menuOpen_, false); },
                   [this](const Resized& resized) { OnResized(resized); },
                   // The game's time stands still while the user drags the window's edge, and the new size is taken
                   // once, when it has settled.
                   [this](const SizingStarted&) { PauseFor(sizing_, true); },
                   [this](const SizingEnded&) {
                       PauseFor(sizing_, false);
                       CheckClientResize();
                   },
                   [this](const Exposed&) { OnExposed(); },
                   [this](const FocusChanged& change) {
                       if (!change.focused || IsWindowed() || !device_ || inFrame_) return;
                       CloseDevice();
                       if (const AppResult result = OpenDevice(); Failed(result)) GiveUpModeChange(result);
                   },
                   [](const auto&) {},
               },
               event);
}

void CD3DApplication::OnResized(const platform::Resized& resized) {
    PauseFor(minimised_, resized.state == platform::SizeState::Minimised);
    if (!minimised_) CheckClientResize();
}

// In full screen the back buffer keeps the size of the chosen mode.
void CD3DApplication::CheckClientResize() {
    if (!device_ || inFrame_ || !IsWindowed() || window_->ClientSize() == present_.backBufferSize) return;
    Pause(true);
    if (const AppResult result = ResetDevice(); Failed(result))
        ShowErrorBox(AsResetFailure(result), ErrorKind::MustExit);
    Pause(false);
}

// The back buffer still holds the last frame's picture, and presenting stretches it over the window as it is now. It
// is not drawn again: what a frame draws is queued by its update, which must not run while the loop stands still.
void CD3DApplication::OnExposed() {
    if (IsActive() || !IsWindowed() || !objectsRestored_ || inFrame_ || closeRequested_) return;
    device_->Present();
}

void CD3DApplication::Pause(bool pause) {
    pauseCount_ += pause ? 1 : -1;
    if (pause && pauseCount_ == 1) FrameTimer(TimerCommand::Stop);
    if (pauseCount_ == 0) FrameTimer(TimerCommand::Start);
}

void CD3DApplication::PauseFor(bool& reason, bool pause) {
    if (std::exchange(reason, pause) != pause) Pause(pause);
}

// The loop

int CD3DApplication::Run() {
    window_->Run([this] { return IsActive() || closeRequested_; }, [this] { Idle(); });
    return mustExit_ ? EXIT_FAILURE : EXIT_SUCCESS;
}

bool CD3DApplication::RunOnce() {
    if (!window_->IsOpen()) return false;
    window_->ProcessEvents(false);
    if (IsActive() || closeRequested_) Idle();
    return window_->IsOpen();
}

void CD3DApplication::Idle() {
    if (closeRequested_) return Close();
    if (deviceLost_) platform::SleepMilliseconds(kLostDeviceSleepMs);
    if (Failed(StepFrame())) RequestClose();
}

void CD3DApplication::Close() {
    window_->StopTimer();
    CloseDevice();
    FinalCleanup();
    window_->Close();
}

AppResult CD3DApplication::StepFrame() {
    if (deviceLost_) {
        if (const AppResult result = RecoverLostDevice(); deviceLost_) return result;
    }
    const float time = FrameTimer(TimerCommand::AppTime);
    const float elapsedTime = FrameTimer(TimerCommand::ElapsedTime);
    if (elapsedTime == 0.0f) return AppResult::Ok;

    time_ = time;
    if (const AppResult result = UpdateAndDraw(elapsedTime); Failed(result)) return result;
    UpdateStats();
    if (presentAfterDraw) agPresent();
    return AppResult::Ok;
}

AppResult CD3DApplication::UpdateAndDraw(float elapsedTime) {
    if (inFrame_ || closeRequested_) return AppResult::Ok;
    inFrame_ = true;
    elapsedTime_ = elapsedTime;
    AppResult result = FrameMove();
    if (!Failed(result)) result = Render();
    inFrame_ = false;
    return result;
}

AppResult CD3DApplication::RecoverLostDevice() {
    const AppResult state = displaySystem_->TestCooperativeLevel();
    if (state == AppResult::DeviceLost) return AppResult::Ok;
    if (state == AppResult::DeviceNotReset) {
        if (IsWindowed()) settings_.windowed.displayMode = displaySystem_->DesktopMode(present_.surface.adapter);
        return ResetDevice();
    }
    deviceLost_ = Failed(state);
    return state;
}

void CD3DApplication::UpdateStats() {
    ++statsFrames_;
    const float now = FrameTimer(TimerCommand::AbsoluteTime);
    if (now - statsTime_ <= 1.0f) return;
    framesPerSecond_ = static_cast<float>(std::exchange(statsFrames_, 0)) / (now - statsTime_);
    statsTime_ = now;
    frameStats_ = FrameStats(framesPerSecond_, present_);
}
