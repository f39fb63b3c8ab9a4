#include "ui2d/screens/pel_cmd_mng.h"

#include <string>

#include "core/app/zyn_kr_frame.h"
#include "core/util/config_file.h"
#include "game/camera/pel_camera_mng.h"
#include "game/world/net_frame.h"
#include "media/sound/uvsound.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/pass_state.h"
#include "ui2d/dialogs/game_dialogs.h"
#include "ui2d/screens/lighting_settings.h"
#include "ui2d/screens/pel_auto_demo_mng.h"

namespace {

constexpr std::string_view kQualityKey = "QUALITY";

/// The setting behind a check item; nothing for any other id.
std::optional<std::string_view> KeyOf(int id) {
    switch (id) {
        case kMenuShadow: return "SHADOW";
        case kMenuSound: return "SOUND";
        case kMenuTutorial: return "MESSAGE";
        case kMenuControlHelp: return "OPERATION";
        case kMenuReverseCamera: return "CAMERA";
        case kMenuCameraBehind: return "BACK_CAMERA";
        default: return std::nullopt;
    }
}

bool IsOn(const platform::Window& window, int id) {
    const platform::MenuItemState state = window.MenuState(id);
    return state.checked || state.grayed;
}

void SetCameraBehind(bool on) {
    wqCamera* camera = GetPelCameraMng() ? GetPelCameraMng()->GetWqCamera() : nullptr;
    if (camera) camera->SetMode(on ? wqCamera::Mode::Behind : wqCamera::Mode::Free);
}

void ChooseShaderLevel(QualityLevel level) {
    std::uint32_t& shaderLevel = agSettings().shaderLevel;
    if (level < QualityLevel::High) {
        if (shaderLevel == kShaderLevelFull) shaderLevel = kShaderLevelBasic;
    } else if (shaderLevel == kShaderLevelBasic && agState().limits.maxShaderLevel == kShaderLevelFull) {
        shaderLevel = kShaderLevelFull;
    }
}

}  // namespace

std::optional<QualityLevel> ReadQualitySetting() {
    const std::optional<std::string> value = ReadConfigString(kQualityKey);
    if (!value) return std::nullopt;
    const char first = (*value)[0];
    return first >= '1' && first <= '3' ? QualityLevel{first - '0'} : QualityLevel::Low;
}

CPelCmdMng::CPelCmdMng() {
    gpPelInterface = this;
    gAutoDemoRunning = gReverseCamera = false;
}

CPelCmdMng::~CPelCmdMng() {
    gpPelInterface = nullptr;
}

void CPelCmdMng::OnCommand(int id) {
    platform::Window* window = MainWindow();
    if (!window) return;

    const auto open = [window](bool& isOpen, void (*show)(QWidget&)) {
        if (isOpen || !window->DialogParent()) return;
        isOpen = true;
        show(*window->DialogParent());
    };
    switch (id) {
        case kMenuVersion: return open(aboutOpen_, ShowVersionDialog);
        case kMenuQuality: return open(qualityOpen_, ShowQualityDialog);
        case kMenuShadowTuning: return open(debugOpen_, ShowLightingDialog);
        case kMenuAutoDemoTool: return open(demoToolOpen_, ShowAutoDemoTool);
        case kMenuExit: return window->PostClose();
        default:
            if (KeyOf(id)) SetOption(id, !IsOn(*window, id));
    }
}

void CPelCmdMng::SetOption(int id, bool on) {
    zframe::ZynKrFrame& frame = *GetZynKrFrame();
    switch (id) {
        case kMenuShadow:
            if (on && !frame.postProcess.Supported().shadows) return;
            frame.postProcess.on.shadows = on;
            break;
        case kMenuSound: on ? Uvsound_Resume() : Uvsound_Pause(); break;
        case kMenuTutorial: SetTutorial(on); break;
        case kMenuControlHelp: SetControlHelp(on); break;
        case kMenuReverseCamera: gReverseCamera = frame.reverseCamera = on; break;
        case kMenuCameraBehind: SetCameraBehind(on); break;
    }
    MainWindow()->CheckMenuItem(id, on);
    WriteConfigString(*KeyOf(id), on ? "1" : "0");
}

bool CPelCmdMng::MenuStateMatches(std::string_view value, int id) const {
    return MainWindow() && IsOn(*MainWindow(), id) != value.starts_with('0');
}

void CPelCmdMng::ApplyOption(int id) {
    const std::optional<std::string> value = ReadConfigString(*KeyOf(id));
    if (value && !MenuStateMatches(*value, id)) OnCommand(id);
}

void CPelCmdMng::ApplyConfig() {
    CPelTextMng::Init();
    platform::Window* window = MainWindow();
    if (!window) return;

    ApplyOption(kMenuShadow);
    ApplyOption(kMenuSound);
    if (IsSinglePlayerRun()) {
        ApplyOption(kMenuTutorial);
    } else {
        window->CheckMenuItem(kMenuTutorial, false);
        window->GrayMenuItem(kMenuTutorial, true);
    }
    controlHelpOn_ = false;
    window->CheckMenuItem(kMenuControlHelp, false);

    if (const std::optional<QualityLevel> level = ReadQualitySetting()) SetQuality(*level);
    ApplyOption(kMenuReverseCamera);
    ApplyOption(kMenuCameraBehind);
    LoadLightingSettings(*GetKrFrame());

    // These two are for developers.
    window->RemoveMenuItem(kMenuShadowTuning);
    window->RemoveMenuItem(kMenuAutoDemoTool);
}

void CPelCmdMng::ApplyBackCamera() {
    const std::optional<std::string> value = ReadConfigString(*KeyOf(kMenuCameraBehind));
    PelCameraMng* cameras = GetPelCameraMng();
    if (!cameras || !MainWindow() || (value != "0" && value != "1")) return;

    if (!cameras->GetWqCamera()) cameras->SetMode(CameraMode::Follow);
    SetOption(kMenuCameraBehind, value == "1");
}

void CPelCmdMng::UpdateShadowMenu() {
    if (!MainWindow()) return;
    const bool supported = GetKrFrame()->postProcess.Supported().shadows;
    if (!supported) SetOption(kMenuShadow, false);
    MainWindow()->GrayMenuItem(kMenuShadow, !supported);
}

void CPelCmdMng::EnableWindowControls() {
    platform::Window* window = MainWindow();
    if (!window) return;
    window->EnableFrameButtons(true);
    for (const int id : {kMenuExit, kMenuScreenMode, kMenuQuality}) window->GrayMenuItem(id, false);
    if (GetKrFrame()->postProcess.Supported().shadows) window->GrayMenuItem(kMenuShadow, false);
}

void CPelCmdMng::SetQuality(QualityLevel level) {
    KrFrame* frame = GetKrFrame();
    if (!frame) return;
    const bool highest = level == QualityLevel::Highest;

    ChooseShaderLevel(level);
    gSkyLighting = highest;
    agSetSkyMapEnabled(kSkySlot, highest);

    PostProcess& post = frame->postProcess;
    post.on.hdr = highest && post.Supported().hdr;
    post.on.effects = level != QualityLevel::Low && post.Supported().effects;
    if (post.Hdr()) post.Hdr()->toneMapOn = highest;

    WriteConfigString(kQualityKey, std::to_string(static_cast<int>(level)));
    quality_ = level;
}

void CPelCmdMng::SelectAutoDemoRecord(int index) {
    if (IsDemoToolOpen()) gPelAutoDemoMng.SelectRecord(index);
}
