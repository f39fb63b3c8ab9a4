#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "core/app/loader_thread.h"
#include "core/app/main_menu.h"
#include "core/app/post_process.h"
#include "core/app/static_models.h"
#include "core/framework/framework.h"
#include "ui2d/text/draw_text.h"

class CJorWindowManager;
class HostLock;

/// A view volume; width and height are those at the near plane. The defaults are the game cameras' until a stage
/// gives its own.
struct ViewParams {
    float width = 1.0f;
    float height = 0.75f;
    float nearZ = 0.75f;
    float farZ = 5000.0f;
};

/// The light that casts shadows, as the settings give it.
struct LightingValues {
    float shadowAmbient = 0.45f;  ///< "SHADOW_AMBIENT"
    /// "DROP_TYPE", "RANGE_TYPE", "D_POSITION[n]", "POSITION[n]", "TOTAL_AMBIENT" and "BACK_DISTANCE", in this order.
    ShadowParams shadow{.position{1.0f, 1.0f, 1.0f}};
};

inline constexpr int kSkySlot = 0;
/// Whether the sky lights the scene. Read when a stage's sky is loaded.
inline bool gSkyLighting = true;

/// The program's frame: the window with its menu, the device as the settings ask for it, sound, and the life of a
/// stage. What a stage holds, and how it is stepped and drawn, is left to `zframe::ZynKrFrame`.
///
/// Main thread only, except for `LoadStage`.
class KrFrame : public zapp::Framework, protected TextPassFrame {
public:
    ~KrFrame() override;

    /// From here on `FatalStop` closes the window.
    AppResult Create(const WindowFactory& openWindow) override;

    /// Leaves full screen, shows the screen-mode dialog, and on OK applies the choice and stores it. Pause around it.
    AppResult ChangeDisplayMode();
    /// The client area as the game draws it, in back-buffer pixels: a full-screen mode below the desktop's own is
    /// scaled up afterwards. As of the last `UpdateScreenScale`.
    platform::Extent GetClientSize() const { return clientSize_; }
    /// Brings the view's ratios, the virtual screen and the interface in step with the window's size.
    void UpdateScreenScale();

    // The stage

    /// Does nothing while a stage exists or is being loaded. A threaded load takes one of its steps in each update.
    void StartLoad(bool threaded);
    bool IsLoading() const { return loader_ != nullptr; }
    /// In percent.
    static constexpr int kLoadComplete = 100;
    int GetLoadProgress() const { return loadProgress_; }
    /// From the start of a load until `EndStage`.
    bool IsStageLoaded() const { return stageLoaded_; }
    /// Has the stage ended at the next safe point of the update.
    void RequestEndStage() { endStageRequested_ = true; }
    bool IsEndStageRequested() const { return endStageRequested_; }
    /// Also cancels a load that is under way.
    void EndStage();

    /// A reload is `DeleteScene(true)` and `SceneCreate(true)`: it rebuilds the played world, and keeps the sky, the
    /// templates, the clocks and the network.
    virtual AppResult SceneCreate(bool reload);
    virtual void DeleteScene(bool reload);

    bool LoadStaticModel(std::string_view path) { return staticModels_.Load(path); }
    void ReleaseStaticModels() { staticModels_.Release(); }
    void LoadLightModel();

    // The picture

    /// The frame's own view volume, that of the projection it starts with. The cameras do not read it.
    void SetViewParams(const ViewParams& params) { viewParams_ = params; }
    /// The view volume that the game's cameras take; false when the frame has none for them.
    virtual bool GetViewParams(ViewParams& /*params*/) const { return false; }

    /// The setting QUALITY "3", as it was read when the device was made.
    bool IsHighQuality() const { return highQuality_; }
    /// Null when the device was made without screen effects.
    PostEffect* GetPostEffect() const { return postProcess.Effects(); }
    /// Whether sky map `kSkySlot` holds a stage's sky.
    bool IsSkyLoaded() const { return skyLoaded_; }

    PostProcess postProcess;
    LightingValues lighting;
    /// Without it only the sky, the particles and the 2D layer are drawn.
    bool drawScene = true;

protected:
    KrFrame();

    AppResult ConfirmDevice(const gfx::Capabilities& capabilities, VertexProcessingType type,
                            const SurfaceChoice& surface) override;
    AppResult OneTimeSceneInit() override;
    AppResult InitDeviceObjects() override;
    AppResult RestoreDeviceObjects() override;
    AppResult FrameMove() override;
    AppResult InvalidateDeviceObjects() override;
    AppResult DeleteDeviceObjects() override;
    AppResult FinalCleanup() override;
    void MsgProc(const platform::WindowEvent& event) override;

    bool HasWindowManager() const override;
    bool AreWindowsDrawn() const override;
    void DrawColorTextQueue() override;
    void DrawDebugTextQueue() override;

    /// On the loader thread: builds the stage through `LoadStep`, and sets the progress to 100 in the last step.
    virtual AppResult LoadStage(bool reload) = 0;
    /// On the main thread, after a threaded load.
    virtual void OnLoaded(bool reload) = 0;

    /// Runs one step of a stage's build: in the loader's turn, or at once when the build is inline. False when the
    /// load was cancelled or the step failed.
    bool LoadStep(const std::function<bool()>& step);
    void SetLoadProgress(int percent) { loadProgress_ = percent; }
    /// Gives the loader one turn. True when that completed the load.
    bool CheckLoadDone();

    void UpdateCamera();

    /// While the result is held, the host's thread stays away from the tags, the NPCs and the stage.
    [[nodiscard]] static std::unique_lock<HostLock> KeepHostOut();

private:
    void InitMediaSystems();
    void InitScene3D();
    void InitRendererDefaults();

    static CJorWindowManager* WindowManager();
    void UpdateInterface();
    void DrawWindowLayer();
    void StopLoader();

    AppResult StartInFullScreen();
    void StoreDisplayMode() const;

    void HandleMessage(const platform::WindowEvent& event);
    void OnMenuCommand(int id);
    void OnMenuOpened();
    void OnMenuTimer();
    void OnScreenModeCommand();

    platform::Extent clientSize_{640, 480};
    double menuTickTime_ = 0.0;
    ViewParams viewParams_;
    bool skyLoaded_ = false;
    bool highQuality_ = false;
    StaticModels staticModels_;

    bool stageLoaded_ = false;
    bool endStageRequested_ = false;
    std::atomic<int> loadProgress_ = 0;
    std::unique_ptr<LoaderThread> loader_;
};

/// Makes the program's one frame and runs its `Create`, during which the getters already give it.
AppResult CreateKrFrame(const WindowFactory& openWindow);
void DestroyKrFrame();
/// Null while there is none.
KrFrame* GetKrFrame();
