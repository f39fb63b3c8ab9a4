// The game frame's update and draw.

#include "core/app/zyn_kr_frame.h"

#include "core/app/catch_upkeep.h"
#include "core/app/scene_drawing.h"
#include "core/app/sensor_entry.h"
#include "core/app/stage_mouse.h"
#include "core/input/global_input.h"
#include "core/util/debug.h"
#include "core/util/det_math.h"
#include "core/util/math.h"
#include "game/camera/wq_effect.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_time_manager.h"
#include "media/sound/uvsound.h"
#include "physics/engine/zyn_environment.h"
#include "physics/scene/scene.h"
#include "renderer/core/frame.h"
#include "renderer/core/render_states.h"
#include "ui2d/draw/yat_draw.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/text/jor_font.h"

namespace {

constexpr float kStepSeconds = 1.0f / 33.0f;
constexpr double kRunawaySeconds = 30.0;
/// A single-player run that is further behind than this many steps gives the time up.
constexpr double kMaxLagSteps = 4.0;
constexpr double kSkipShareOfStep = 0.99;

std::unique_ptr<zframe::ZynKrFrame> gFrame;

double WorldTime() {
    const WorldTimeManager* clock = GetWorldTimeManager();
    return clock ? clock->GetTime() : 0.0;
}

bool IsClientJoined() {
    const CWorldMngClient* client = FindClientWorld();
    return client && client->IsJoined();
}

/// The player's character, or while there is none the one that is being watched.
const CNetTag* FindWatchedTag() {
    const NetTagMng* tags = FindNetTagMng();
    const CWorldMngClient* client = FindClientWorld();
    if (!tags || !client || !GetWSeq()) return nullptr;
    const CNetTag* own = tags->Find(ID_KEY_DOLL, client->DollNumber());
    return own ? own : tags->GetAt(ID_KEY_DOLL, GetWSeq()->GetFollowIndex());
}

void PlaceSoundListener() {
    const Mat4 eye = InverseRigid(agGetViewMatrix());
    Vec4 top;
    Vec4Set(top, 0.0f, 1.0f, 0.0f);
    Uvsound_SetListenerPosition(Vec4::From(eye[3].Xyz(), 1.0f));
    Uvsound_SetListenerOrientation(eye[2], top);
}

/// The keys that scene files bind. The other players would not see them, so a networked run has none.
SceneInputState::Keyboard SceneKeyboard() {
    SceneInputState::Keyboard keys{};
    if (!IsSinglePlayerRun()) return keys;
    std::ranges::transform(GetInputStatus().keyFlags, keys.begin(), [](auto flags) { return flags & KeyFlag::kDown; });
    return keys;
}

}  // namespace

AppResult CreateKrFrame(const WindowFactory& openWindow) {
    gFrame = std::make_unique<zframe::ZynKrFrame>();
    return gFrame->Create(openWindow);
}

void DestroyKrFrame() {
    gFrame.reset();
}

KrFrame* GetKrFrame() {
    return gFrame.get();
}

zframe::ZynKrFrame* GetZynKrFrame() {
    return gFrame.get();
}

namespace zframe {

ZynKrFrame::ZynKrFrame() {
    SceneInputState::SetKeyboardSource(SceneKeyboard);
}

ZynKrFrame::~ZynKrFrame() = default;

void ZynKrFrame::MsgProc(const platform::WindowEvent& event) {
    if (mouse_) mouse_->HandleEvent(event);
    KrFrame::MsgProc(event);
}

// The update

AppResult ZynKrFrame::FrameMove() {
    const det::ScopedFloatMode floatMode;
    const auto hostLock = KeepHostOut();
    const float elapsed = GetElapsedTime();
    drawTime_ += elapsed;

    KrFrame::FrameMove();
    if (IsLoading()) {
        if (!CheckLoadDone()) return AppResult::Ok;
        OnLoaded(false);
    }
    if (IsEndStageRequested()) return AppResult::Ok;

    UpdateEffects(elapsed);
    if (!main_.world) return AppResult::Ok;

    if (UpdateSimulation(elapsed)) {
        if (CWSeqImpl* sequence = GetWSeq()) sequence->UpdateCameraFollow(elapsed);
        PlaceSoundListener();
    }
    UpdateCamera();
    return AppResult::Ok;
}

void ZynKrFrame::UpdateEffects(float elapsed) {
    if (HdrPipeline* hdr = postProcess.RunningHdr()) hdr->SetToneMapParams(elapsed);
    if (PostEffect* screen = postProcess.RunningEffects()) {
        if (const CNetTag* tag = FindWatchedTag()) screen->Update(elapsed, PhysToRenderPosition(tag->GetPosition()));
    }
    if (effects_) effects_->Fade(elapsed);
}

bool ZynKrFrame::UpdateSimulation(float elapsed) {
    main_.world->SetTimeStep(kStepSeconds);
    CNetFrame* network = FindNetFrame();
    if (!network || !network->WaitPlayers(elapsed)) return false;

    if (IsClientJoined()) GetWorldTimeManager()->Advance(elapsed);
    network->PollNetwork();
    if (!IsClientJoined() || !IsStepDue(network->IsStandaloneDefault())) return true;

    network->ClientStep(false);
    if (!IsClientJoined()) return false;  // The host has begun a new round, in a stage that was just rebuilt.

    Step(kStepSeconds);
    if (network->IsStandaloneDefault()) SkipLostTime(kStepSeconds);
    return true;
}

bool ZynKrFrame::IsStepDue(bool singlePlayer) {
    const double now = WorldTime();
    if (stepTime_ > now + kRunawaySeconds) {
        FatalStop("消化時間の巻き戻りが発生しました。致命的なバグ %f", stepTime_ - now);
        stepTime_ = now;
    }
    // The very sum that the step will store, so that no rounding can put it past the world time.
    const double stepEnd = stepTime_ + kStepSeconds;
    return singlePlayer ? now >= stepEnd : now > stepEnd;
}

void ZynKrFrame::Step(float dt) {
    NetTagMng* tags = FindNetTagMng();
    main_.scene->FrameMove(dt);
    if (tags) tags->ResetStates();
    DeleteMarkedObjects();
    UpdateCatches(main_.scene->Container(), sensors_);
    if (mouse_) mouse_->Step(dt);
    if (tags) tags->ClearHitInfo(dt);

    stepped = true;
    skipDraw = false;
    main_.world->Advance(dt);
    SetStepTime(stepTime_ + dt);
}

void ZynKrFrame::SkipLostTime(float dt) {
    while (WorldTime() - stepTime_ > kMaxLagSteps * dt) SetStepTime(stepTime_ + kSkipShareOfStep * dt);
}

void ZynKrFrame::SetStepTime(double time) {
    if (WorldTime() < time) FatalStop("逆時間発生！ %f", WorldTime() - time);
    stepTime_ = time;
}

// The draw

AppResult ZynKrFrame::Render() {
    if (skipDraw || IsEndStageRequested()) return AppResult::Ok;
    if (!drawFrames) {
        if (!IsLoading()) PrepareView();
        yatResetSpriteQueue();
        if (CJorFont* font = GetJorFont()) font->ClearCellUse();
        return AppResult::Ok;
    }
    if (IsLoading()) {
        drawTime_ = 0.0f;
        DrawTextAll(this);
        agPresent();
        return AppResult::Ok;
    }

    FrameSyncQuery& sync = postProcess.Sync();
    if (sync.IsWaiting()) {
        yatResetSpriteQueue();
    } else {
        if (drawTime_ > 0.0f) drawRate_ = 1.0f / drawTime_;
        drawTime_ = 0.0f;
        PrepareView();
        DrawPicture();
        agResetMeshSetObjects();
        DrawTextAll(this);
        sync.Issue();
    }
    sync.Wait(GetElapsedTime());
    return AppResult::Ok;
}

void ZynKrFrame::PrepareView() {
    agUpdateAllNodes();
    agSetupCameraProjection();

    const auto hostLock = KeepHostOut();
    if (NetTagMng* tags = FindNetTagMng()) tags->StepAll();
    DrawSensorGauges();
}

void ZynKrFrame::DrawSensorGauges() const {
    for (const SensorEntry& sensor : sensors_) sensor.DrawGauge();
}

void ZynKrFrame::DrawPicture() {
    gfx::Device& device = *GetDevice();
    if (!device.BeginScene()) return;

    agSetRenderStatePreset();
    postProcess.BeginPicture();
    device.State().lighting.normalizeNormals = true;
    agDrawMeshSets(AgDrawPass::Sky);
    if (drawScene && main_.scene) DrawScene(*main_.scene, postProcess, lighting);
    agRunMeshKind4Pass();
    agUpdateAllInstances();
    postProcess.EndPicture();
    device.EndScene();
}

}  // namespace zframe
