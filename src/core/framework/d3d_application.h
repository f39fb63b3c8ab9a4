#pragma once

#include <functional>

#include "core/framework/device_choice.h"

using WindowFactory = std::function<std::unique_ptr<platform::Window>(const platform::WindowOptions&)>;

/// The base of the application object: the window, the graphics device, the loop and the frame's cycle. It knows
/// nothing of the game, which lives in the virtual operations. Main thread only.
///
/// A device goes through three phases: created, initialised, restored. A reset undoes and redoes the last; a rebuild
/// all three.
class CD3DApplication {
public:
    static constexpr int kExitCommand = 40006;

    virtual ~CD3DApplication();

    /// Opens the window and the device and lifts the first pause. A failure is shown, and `Run` then ends at once.
    virtual AppResult Create(const WindowFactory& openWindow);
    /// Runs frames until the window is closed. The result is 1 after an error that forced the exit, else 0.
    int Run();
    /// One turn of that loop without waiting, for a caller that has a loop of its own. False once closed.
    bool RunOnce();
    /// Takes effect between two frames, never inside one or inside a modal dialog.
    void RequestClose() { closeRequested_ = true; }

    /// Pauses are counted. While there is one, no frame runs and the application's time stands still.
    virtual void Pause(bool pause);
    bool IsActive() const { return pauseCount_ == 0; }

    /// Returns the code. Nothing is shown after the first `MustExit`, which also requests the close.
    AppResult ShowErrorBox(AppResult code, ErrorKind kind);
    AppResult SwitchWindowMode();

    /// Null before `Create`.
    platform::Window* GetWindow() const { return window_.get(); }
    /// Null while there is none.
    gfx::Device* GetDevice() const { return device_.get(); }
    platform::Extent GetBackBufferSize() const { return device_ ? present_.backBufferSize : platform::Extent{}; }
    const CD3DDeviceSettings& GetSettings() const { return settings_; }
    bool IsWindowed() const { return settings_.isWindowed; }

    /// In seconds, as of the present frame.
    float GetTime() const { return time_; }
    float GetElapsedTime() const { return elapsedTime_; }
    /// Measured about once a second.
    float GetFramesPerSecond() const { return framesPerSecond_; }
    const std::string& GetDeviceStats() const { return deviceStats_; }
    const std::string& GetFrameStats() const { return frameStats_; }

    /// Cleared by whoever presents the frames instead.
    bool presentAfterDraw = true;

protected:
    CD3DApplication();

    // clang-format off
    /// A failure rules out that kind of vertex processing on that surface.
    virtual AppResult ConfirmDevice(const gfx::Capabilities&, VertexProcessingType, const SurfaceChoice&) { return AppResult::Ok; }
    virtual AppResult OneTimeSceneInit() { return AppResult::Ok; }
    virtual AppResult InitDeviceObjects() { return AppResult::Ok; }
    virtual AppResult RestoreDeviceObjects() { return AppResult::Ok; }
    virtual AppResult FrameMove() { return AppResult::Ok; }
    virtual AppResult Render() { return AppResult::Ok; }
    virtual AppResult InvalidateDeviceObjects() { return AppResult::Ok; }
    virtual AppResult DeleteDeviceObjects() { return AppResult::Ok; }
    /// Once, when the window closes and the device is gone.
    virtual AppResult FinalCleanup() { return AppResult::Ok; }
    // clang-format on

    virtual void MsgProc(const platform::WindowEvent& event);
    virtual void AdjustWindowForChange();
    virtual void UpdateStats();
    /// The last chance to change `settings_` before a device is made from them.
    virtual void AdjustSettings() {}
    virtual std::unique_ptr<DisplaySystem> CreateDisplaySystem();

    /// `FrameMove` and `Render` with that elapsed time; nothing when called from inside either of them.
    AppResult UpdateAndDraw(float elapsedTime);

    AppResult OpenDevice();
    void CloseDevice();
    /// Goes back to a window and reports the failed change as the end of the program.
    AppResult GiveUpModeChange(AppResult cause);

    platform::WindowOptions windowOptions_{
        .title = "D3D9 Application", .clientSize{400, 300}, .minimumClientSize{100, 100}};
    CD3DDeviceCatalog catalog_;
    CD3DDeviceSettings settings_;
    std::unique_ptr<DisplaySystem> displaySystem_;
    bool showCursorInFullScreen_ = false;
    bool clipCursorInFullScreen_ = true;
    bool deviceLost_ = false;

private:
    AppResult StartUp();
    AppResult PickStartSettings();
    bool PickWindowedSettings(std::optional<DeviceType> required = {});
    bool PickFullscreenSettings(std::optional<DeviceType> required = {});

    void FillPresentParams();
    AppResult CreateDeviceAndObjects();
    AppResult ResetDevice();
    AppResult RestoreObjects();
    void InvalidateObjects();
    void PlaceCursor();

    void OnResized(const platform::Resized& resized);
    /// While paused, shows the last frame's picture again.
    void OnExposed();
    void CheckClientResize();
    /// Keeps `reason` and the pause count in step, however often the desktop repeats itself.
    void PauseFor(bool& reason, bool pause);

    void Idle();
    AppResult StepFrame();
    AppResult RecoverLostDevice();
    void Close();

    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<gfx::Device> device_;
    PresentParameters present_;
    bool objectsInitialised_ = false;
    bool objectsRestored_ = false;

    int pauseCount_ = 1;
    bool minimised_ = false;
    bool menuOpen_ = false;
    bool sizing_ = false;
    bool inFrame_ = false;
    bool closeRequested_ = false;
    bool mustExit_ = false;

    float time_ = 0.0f;
    float elapsedTime_ = 0.0f;
    float framesPerSecond_ = 0.0f;
    float statsTime_ = 0.0f;
    int statsFrames_ = 0;
    std::string deviceStats_;
    std::string frameStats_;
};

/// The one application object; null while there is none.
inline CD3DApplication* gD3DApp = nullptr;
