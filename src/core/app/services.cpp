#include "core/app/services.h"

#include <cstdlib>

#include "core/app/kr_frame.h"
#include "core/input/win_global_input.h"
#include "core/util/config_file.h"
#include "core/util/debug.h"
#include "core/util/random.h"
#include "game/camera/pel_camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/host_world_seq.h"
#include "game/world/net_frame.h"
#include "game/world/world_time_manager.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/text/jor_font.h"

namespace {

constexpr int kSinglePlayerFontSize = 14;
constexpr int kNetworkFontSize = 10;

}  // namespace

Services::Services(const NetStartParams& params, const WindowFactory& openWindow)
    : interface_(std::make_unique<CPelCmdMng>()) {
    InitRandomTable();
    UseConfigOfWorkingDirectory();
    CreateWorldTimeManager();
    CreateNetTagMng();
    CreateNetFrame(params);
    CreateHostWorldSeq(params.IsSinglePlayer());
    CreateJorFont(params.IsSinglePlayer() ? kSinglePlayerFontSize : kNetworkFontSize);
    CreatePelCameraMng();
    started_ = !Failed(CreateKrFrame(openWindow));
    if (!started_) return;

    CreateGlobalInput(*GetKrFrame()->GetWindow());
    GetWinGlobalInput()->SetListener(interface_.get());
    CreateWSeq();
}

Services::~Services() {
    // Closing ends the stage, which needs all the other services.
    GetKrFrame()->RequestClose();
    GetKrFrame()->RunOnce();

    DestroyKrFrame();
    DestroyPelCameraMng();
    DestroyGlobalInput();
    DestroyWSeq();
    DestroyJorFont();
    DestroyHostWorldSeq();
    DestroyNetFrame();
    DestroyNetTagMng();
    DestroyWorldTimeManager();
}

int Services::Run() {
    if (!started_) return EXIT_FAILURE;
    const int status = GetKrFrame()->Run();
    return FatalStopRequested() ? EXIT_FAILURE : status;
}
