#include "core/app/kr_frame.h"

#include "core/app/frame_textures.h"
#include "core/app/window_art.h"
#include "core/app/window_sizing.h"
#include "core/input/global_input.h"
#include "core/util/config_file.h"
#include "core/util/debug.h"
#include "core/util/format.h"
#include "core/util/pel_file_mng.h"
#include "game/camera/pel_camera_mng.h"
#include "media/file/uv_file.h"
#include "media/sound/uvsound.h"
#include "renderer/core/frame.h"
#include "renderer/draw/pass_state.h"
#include "renderer/textures/texture_loader.h"
#include "ui2d/draw/yat_cags.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/strings/jor_str_buf.h"
#include "ui2d/text/debug_text.h"
#include "ui2d/text/jor_font.h"
#include "ui2d/window/jor_window_manager.h"

namespace {

constexpr std::size_t kWindowSettingBytes = 12;

bool WantsFullScreen() {
    const std::optional<std::string> window = ReadConfigString("WINDOW", kWindowSettingBytes);
    return window && LeadingInt(*window) == 0;
}

}  // namespace

KrFrame::KrFrame() {
    allocStats_.reset();
    windowOptions_ = {.title = "ZYN DEMO",
                      .clientSize{800, 600},
                      .minimumClientSize = kMinimumClientSize,
                      .heldRatio = kClientRatio,
                      .menus = MainMenu(),
                      .icon = DrawWindowIcon(),
                      .cursor = DrawCursor(),
                      .cursorHotSpot = kCursorHotSpot};
}

KrFrame::~KrFrame() {
    SetFatalStopHandler({});
}

// Starting and ending

AppResult KrFrame::Create(const WindowFactory& openWindow) {
    AppResult result = Framework::Create([&](const platform::WindowOptions& options) {
        std::unique_ptr<platform::Window> window = openWindow(options);
        SetFatalStopHandler([&target = *window](std::string_view) { target.PostClose(); });
        // Now, not once the focus is heard of: the start-up handles no events and can outlast the saver's wait.
        window->HoldScreenSaver(window->HasFocus());
        return window;
    });
    if (!Failed(result) && WantsFullScreen()) result = StartInFullScreen();
    if (Failed(result)) return result;
    UpdateScreenScale();
    return result;
}

AppResult KrFrame::OneTimeSceneInit() {
    InitMediaSystems();
    InitScene3D();
    return AppResult::Ok;
}

void KrFrame::InitMediaSystems() {
    UvFile_Init();
    const UvsoundInitParams sound{.groupCount = 1,
                                  .channelCount = 120,
                                  .bankCount = 100,
                                  .window = GetWindow(),
                                  .startThread = true,
                                  .listenerMode = UvsoundListenerMode::Mixer3D};
    Uvsound_Init(&sound);
    Uvsound_SetDistanceRange(1.0f, 20.0f);
}

void KrFrame::InitScene3D() {
    agOneTimeInit();
    agResetRenderLists();
    agImageMan_Clear();
    agSetGlobalVec3B({0.55f, 0.55f, 0.55f});
    viewParams_ = {0.135f, 0.2f, 0.15f, 100.0f};
    agSetProjection(viewParams_.width, viewParams_.height, viewParams_.nearZ, viewParams_.farZ);
    agSettings().shaderLevel = kShaderLevelBasic;
    agSettings().shadowPass = false;
    yatDraw_Init();
}

AppResult KrFrame::FinalCleanup() {
    EndStage();
    Uvsound_Term();
    UvFile_Term();
    DestroyPelFileMng();
    yatDraw_Cleanup();
    return AppResult::Ok;
}

// The device's life

AppResult KrFrame::ConfirmDevice(const gfx::Capabilities& capabilities, VertexProcessingType type,
                                 const SurfaceChoice& surface) {
    return type == PURE_HARDWARE_VP ? AppResult::Failed : Framework::ConfirmDevice(capabilities, type, surface);
}

AppResult KrFrame::InitDeviceObjects() {
    const GraphicsQuality quality = GraphicsQuality::Of(ReadConfigString("QUALITY").value_or(""));
    const bool shadows = ReadConfigString("SHADOW").value_or("").starts_with('1');
    highQuality_ = quality.hdr;
    agSetEnvReflection(quality.hdr);
    agSetHdrMode(quality.hdr);
    agSetTextureQuality(quality.droppedTextureLevels);

    if (const AppResult result = Framework::InitDeviceObjects(); Failed(result)) {
        FatalStop("描画デバイスがありません");
        return result;
    }
    InitRendererDefaults();
    RebuildAllModelTextures();
    if (gpYatCAGS) gpYatCAGS->InitDeviceObjects();
    if (CJorFont* font = GetJorFont()) font->InitDeviceObjects(*GetDevice());
    postProcess.Create(quality, shadows, presentAfterDraw);
    return AppResult::Ok;
}

void KrFrame::InitRendererDefaults() {
    agSetTexturePath(kTextureDirectory);
    agSetRendererFlag(false);
    agSetFog(false, 20.0f, 50.0f, 255, 0, 0);
    agSetGlobalVec3B({0.5f, 0.4f, 0.3f});
    agSetAmbientLight({0.25f, 0.25f, 0.25f});
}

AppResult KrFrame::RestoreDeviceObjects() {
    agSetTexturePath(kTextureDirectory);
    postProcess.Restore();
    if (gpYatCAGS) gpYatCAGS->RestoreDeviceObjects();
    UpdateScreenScale();
    return Framework::RestoreDeviceObjects();
}

AppResult KrFrame::InvalidateDeviceObjects() {
    postProcess.Invalidate();
    return Framework::InvalidateDeviceObjects();
}

AppResult KrFrame::DeleteDeviceObjects() {
    if (gpYatCAGS) gpYatCAGS->DeleteDeviceObjects();
    if (CJorFont* font = GetJorFont()) font->DeleteDeviceObjects();
    postProcess.Delete();
    return Framework::DeleteDeviceObjects();
}

// The update

AppResult KrFrame::FrameMove() {
    // A request already pending when the frame begins (made outside the interface's update, e.g. while a stage
    // loads) ends the stage here too. Skipping the frame for it instead would leave it pending for good, since only
    // this place clears it, and the game would stand still.
    if (!endStageRequested_) UpdateInterface();
    if (endStageRequested_) {
        EndStage();
        if (CWSeqImpl* sequence = GetWSeq()) sequence->ResetWindows();
        endStageRequested_ = false;
        return AppResult::Ok;
    }
    if (CJorWindowManager* windows = WindowManager()) windows->FrameMoveWindows();
    JSTR::FrameMove();
    DrawWindowLayer();
    return AppResult::Ok;
}

void KrFrame::UpdateInterface() {
    if (GlobalInput* input = GetGlobalInput()) input->Update();
    if (CJorWindowManager* windows = WindowManager()) {
        windows->Update();
        GetWSeq()->Update(GetElapsedTime());
    }
}

void KrFrame::DrawWindowLayer() {
    _yatUtilCalcuViewMatrix();
    if (AreWindowsDrawn()) WindowManager()->DrawBalloons();
}

void KrFrame::UpdateCamera() {
    PelCameraMng* camera = GetPelCameraMng();
    if (camera && !endStageRequested_) camera->FrameMove();
}

// What the text pass asks

CJorWindowManager* KrFrame::WindowManager() {
    const CWSeqImpl* sequence = GetWSeq();
    return sequence ? sequence->GetWindowManager() : nullptr;
}

bool KrFrame::HasWindowManager() const {
    return WindowManager() != nullptr;
}

bool KrFrame::AreWindowsDrawn() const {
    return HasWindowManager() && WindowManager()->bEnable;
}

void KrFrame::DrawColorTextQueue() {
    ::DrawColorTextQueue();
}

void KrFrame::DrawDebugTextQueue() {
    ::DrawDebugTextQueue();
}
