// The life of a stage, and the share of it that needs no physics: the sky and the static models.

#include "core/app/frame_textures.h"
#include "core/app/kr_frame.h"
#include "core/util/debug.h"
#include "core/util/pel_file_mng.h"
#include "game/world/net_frame.h"
#include "renderer/draw/pass_state.h"
#include "renderer/textures/texture_loader.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/strings/jor_str_buf.h"

namespace {

constexpr float kSkyLightPower = 0.1f;

}  // namespace

void KrFrame::StartLoad(bool threaded) {
    if (stageLoaded_) return;
    stageLoaded_ = true;
    if (gpPelInterface) gpPelInterface->OnStartLoad();
    if (!threaded) {
        SceneCreate(false);
        return;
    }
    loadProgress_ = 0;
    loader_ = std::make_unique<LoaderThread>();
    loader_->Start([this] { LoadStage(false); });
}

bool KrFrame::LoadStep(const std::function<bool()>& step) {
    if (!loader_) return step();
    bool succeeded = false;
    loader_->Step([&] { succeeded = step(); });
    return succeeded;
}

bool KrFrame::CheckLoadDone() {
    if (!loader_) {
        FatalStop("ロード中ではありません");
        return false;
    }
    loader_->HandOff();
    if (loadProgress_ < kLoadComplete) return false;
    StopLoader();
    return true;
}

void KrFrame::StopLoader() {
    if (loader_) loader_->Stop();  // The thread reads the pointer for as long as it runs.
    loader_.reset();
}

std::unique_lock<HostLock> KrFrame::KeepHostOut() {
    CNetFrame* network = FindNetFrame();
    return network ? network->HoldHostLock() : std::unique_lock<HostLock>();
}

void KrFrame::EndStage() {
    const auto hostLock = KeepHostOut();
    StopLoader();
    if (gpPelInterface) gpPelInterface->OnEndStage();
    if (stageLoaded_) DeleteScene(false);
    stageLoaded_ = false;
}

AppResult KrFrame::SceneCreate(bool reload) {
    if (reload) return AppResult::Ok;

    agSetTexturePath(kTextureDirectory);
    Bytes sky = LoadTextureFile("sky_001.dds");
    Bytes diffuse = LoadTextureFile("sky_001_sh_projection.dds");
    skyLoaded_ = !sky.empty() && !diffuse.empty();
    if (skyLoaded_) {
        agSetSkyMap(kSkySlot, std::move(sky), std::move(diffuse));
        agSetSkyMapWeight(kSkySlot, kSkyLightPower);
        agSetSkyMapEnabled(kSkySlot, gSkyLighting);
    }
    return AppResult::Ok;
}

void KrFrame::DeleteScene(bool reload) {
    if (reload) return;

    if (CWSeqImpl* sequence = GetWSeq()) sequence->ReleaseWindows();
    yatDraw_ClearAgs();
    ReleaseStaticModels();
    agImageMan_Clear();
    agSetSkyMap(kSkySlot, {});
    skyLoaded_ = false;
    if (JSTR::CJorStrBuf* strings = JSTR::GetStrBuf()) strings->DeleteIndex();
}

void KrFrame::LoadLightModel() {
    agSetAmbientLight({});
    LoadStaticModel("../data/media/light.mdx");
}
