#include "ui2d/screens/wseq_impl.h"

#include <algorithm>

#include "core/app/zyn_kr_frame.h"
#include "core/input/global_input.h"
#include "core/util/debug.h"
#include "game/camera/pel_camera_mng.h"
#include "game/command/command_manager.h"
#include "game/npc/npc_manager.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "game/world/world_time_manager.h"
#include "physics/engine/zyn_environment.h"
#include "physics/scene/elements/object_element.h"
#include "ui2d/screens/chat_window.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/window_layout.h"

namespace {

constexpr JorSize kChatSize{200, 270};
constexpr int kStepsPerNpcOrder = 16;

std::unique_ptr<CWSeqImpl> gWSeq;

void BuildBackgroundWindow(CJorWindowManager& manager, int id) {
    CJorWindow* window = manager.CreateWindow(id);
    if (!window) return;
    CJorWindow::Part* frame = AddShownPart(*window, PartKind::Frame, 0, {});
    CJorWindow::SetFillView(frame, true);
    CJorWindow::SetPartActive(frame, true);
    window->SetOpenAction(OpenAction::Origin);
}

void CreateNpcCountWindow(CJorWindowManager& manager, int id) {
    CJorWindow* window = manager.CreateWindow(id);
    if (!window) return;
    CJorWindow::Part* frame = AddShownPart(*window, PartKind::Frame, 0, {240, 48});
    CJorWindow::SetText(frame, u"ＮＰＣの参加人数を入力");
    SetNinePatch(frame, "/../data/image/window/baloon_parts.tga", {{{0, 3}, {4, 3}, {8, 3}}},
                 {{{0, 3}, {4, 12}, {17, 3}}});

    CJorWindow::Part* box = AddShownPart(*window, PartKind::EditBox, 0, {});
    CJorWindow::SetEditText(box, u"");
    window->AttachSplitMap(box, 0, 0, {.top = 8, .bottom = 8, .left = 170, .right = 16});
    window->ActivateEditBox(box);
}

/// In the render frame; nothing for a tag without a body.
std::optional<Vec3> PositionOf(const CNetTag& tag) {
    const ObjectElement* object = tag.GetObject();
    const PhysObject* body = object && !object->Simplexes().empty() ? object->Simplexes()[0]->GetPhysObject() : nullptr;
    if (!body) return std::nullopt;
    const Vec3& position = body->GetPosition();
    return Vec3{position.x, -position.y, position.z};
}

void ApplyCameraTarget(PelCameraMng& cameras, float elapsed, const CNetTag* target) {
    wqCamera* camera = cameras.GetWqCamera();
    if (cameras.GetMode() != CameraMode::Follow || !camera) return;
    camera->SetTarget(target ? target->GetObject() : nullptr);
    camera->Update(elapsed);
}

}  // namespace

CWSeq::CWSeq() = default;
CWSeq::~CWSeq() = default;

CWSeqImpl::CWSeqImpl()
    : commandManager_(std::make_unique<CommandManager>()), npcManager_(std::make_unique<PerceptionAI::NpcManager>()) {
    CreateWindowManager();
}

CWSeqImpl::~CWSeqImpl() = default;

void CWSeqImpl::CreateWindowManager() {
    windowManager_.reset();
    windowManager_ = std::make_unique<CJorWindowManager>();
    windowManager_->bEnable = true;
}

void CWSeqImpl::ResetWindows() {
    CreateWindowManager();
    BuildWindows();
}

void CWSeqImpl::BuildWindows() {
    BuildBackgroundWindow(*windowManager_, kBackgroundWindowId);
    CreateNpcCountWindow(*windowManager_, kNpcCountWindowId);
    BuildChatWindow(*windowManager_, kChatWindowId, kChatSize);
}

void CWSeqImpl::ReleaseWindows() {
    windowManager_.reset();
    npcManager_->Clear();
}

CJorWindow* CWSeqImpl::FindWindow(int id) const {
    return windowManager_ ? windowManager_->GetWindow(id) : nullptr;
}

bool CWSeqImpl::IsChatInputActive() const {
    CJorWindow* chat = FindWindow(kChatWindowId);
    return chat && ChatWindow(*chat).HasFocus();
}

void CWSeqImpl::OpenChatWindow() {
    if (CJorWindow* chat = FindWindow(kChatWindowId)) chat->SetOpenAction(OpenAction::BottomLeft);
}

void CWSeqImpl::Update(float elapsed) {
    CNetFrame* net = GetNetFrame();
    if (!net || !StartNetwork(*net, elapsed)) return;

    CWorldMngClient* world = net->ClientWorld();
    if (!world || !world->JoinOk()) return;
    world->ExecuteImmediate();
    DebugTrace("TACTICS SEQUENCE OK");

    GameInputStep(*world);
    if (NetTagMng* tags = GetNetTagMng()) PlayerInputStep(*world, *tags, elapsed);
}

bool CWSeqImpl::RunScreens(float elapsed) {
    gpPelInterface->Update(elapsed);
    return gpPelInterface->Step(elapsed);
}

bool CWSeqImpl::StartNetwork(CNetFrame& net, float elapsed) {
    // Alone, the network waits for the screens. With others, the room must exist while this player is still loading.
    const bool singlePlayer = net.IsStandaloneDefault();
    if (singlePlayer && RunScreens(elapsed)) return false;
    if (net.TakeSoloStartPending()) return false;

    if (!net.ServersStarted()) net.StartServers();
    if (!net.Started()) {
        net.Start();
        networkStarted_ = true;
    }
    if (singlePlayer) return true;

    if (RunScreens(elapsed) || (net.HasHostWorld() && !net.Started())) return false;
    if (net.ClientStarted()) return true;
    net.StartClient();
    return false;
}

void CWSeqImpl::GameInputStep(CWorldMngClient& world) {
    world.ExecuteImmediate();
    UpdateChatWindow(world);
}

void CWSeqImpl::UpdateChatWindow(CWorldMngClient& world) {
    if (CJorWindow* chat = FindWindow(kChatWindowId)) ChatWindow(*chat).Update(FindWindow(kBackgroundWindowId), world);
}

void CWSeqImpl::PlayerInputStep(CWorldMngClient& world, NetTagMng& tags, float elapsed) {
    const WorldTimeManager* clock = GetWorldTimeManager();
    if (!clock) return FatalStop("pWorld pNetTagMng pWTime いずれかの取得が足りない");
    const zframe::ZynKrFrame& frame = *GetZynKrFrame();
    if (!frame.GetWorld()) return;

    const float step = frame.GetWorld()->TimeStep();
    const double now = clock->GetTime();
    const SendLoad load{.rate = std::max(clock->Stretch(), 1.0f),
                        .lag = static_cast<float>((now - world.LastEndTime()) / step)};
    const bool sendDue = now > world.LastEndTime() + step;
    const bool thinkDue = now > world.LastNpcEndTime() + (gAutoDemoRunning ? step : kStepsPerNpcOrder * step);

    if (!IsChatInputActive() && !IsKeyDown(platform::key::kControl) && !gAutoDemoRunning) {
        commandManager_->SendAction(tags.Find(ID_KEY_DOLL, world.DollNumber()), elapsed, frame.GetDrawRate(), sendDue,
                                    load.rate, load.lag);
    }
    commandManager_->Sender().load = load;
    npcManager_->ThinkAll(elapsed, thinkDue);

    gpPelInterface->WorldStep(elapsed, now);
}

void CWSeqImpl::UpdateCameraFollow(float elapsed) {
    PelCameraMng* cameras = GetPelCameraMng();
    if (!cameras) return;

    const CNetTag* target = ChooseCameraTarget();
    if (target) {
        if (!cameras->GetWqCamera()) {
            cameras->EnsureWqCamera();
            cameras->SetMode(CameraMode::Follow);
        }
        if (const std::optional<Vec3> position = PositionOf(*target)) cameras->orbit.pivot = *position;
    }
    ApplyCameraTarget(*cameras, elapsed, target);
}

CNetTag* CWSeqImpl::ChooseCameraTarget() {
    const CWorldMngClient* world = networkStarted_ ? GetWorld() : nullptr;
    const NetTagMng* tags = world ? GetNetTagMngChecked() : nullptr;
    if (!tags) return nullptr;
    if (CNetTag* own = tags->Find(ID_KEY_DOLL, world->DollNumber())) return own;

    // A spectator passes over one character a frame until it finds a player's; the End key moves on.
    CNetTag* candidate = tags->GetAt(ID_KEY_DOLL, followIndex_);
    if (!candidate) {
        followIndex_ = 0;
        return nullptr;
    }
    const bool followable = candidate->record.modelKind == model_kind::kPlayer;
    if (!followable) ++followIndex_;
    if (IsKeyReleased(platform::key::kEnd)) ++followIndex_;
    return followable ? candidate : nullptr;
}

void CreateWSeq() {
    gWSeq = std::make_unique<CWSeqImpl>();
    gWSeq->ResetWindows();
}

void DestroyWSeq() {
    gWSeq.reset();
}

CWSeqImpl* GetWSeq() {
    return gWSeq.get();
}

CWorldMngClient* GetWorld() {
    return FindClientWorld();
}
