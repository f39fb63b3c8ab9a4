#include "core/app/stage_mouse.h"

#include "core/app/zyn_kr_frame.h"
#include "core/view/view_scale.h"
#include "game/camera/pel_camera_mng.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene.h"
#include "renderer/objects/model_instance.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

constexpr float kThrowSpeed = 20.0f;
constexpr float kRadiansPerPixel = 0.01f;

wqCamera* FollowCamera() {
    const PelCameraMng* manager = GetPelCameraMng();
    return manager ? manager->GetWqCamera() : nullptr;
}

bool MayGrab() {
    return IsSinglePlayerRun() && !(gpPelInterface && gpPelInterface->GetState() == Screen::AutoDemo);
}

}  // namespace

void StageMouse::HandleEvent(const platform::WindowEvent& event) {
    using namespace platform;
    std::visit(Overloaded{
                   [this](const ButtonChanged& change) { OnButton(change); },
                   [this](const PointerMoved& move) { OnMove(move.position); },
                   [](const WheelTurned& wheel) {
                       if (wqCamera* camera = FollowCamera()) camera->Zoom(wheel.delta);
                   },
                   [this](const FocusChanged&) { LetGo(); },
                   [this](const MenuOpened&) { LetGo(); },
                   [](const auto&) {},
               },
               event);
}

void StageMouse::OnButton(const platform::ButtonChanged& change) {
    using enum platform::ButtonAction;
    if (change.button == platform::MouseButton::Left) {
        if (change.action == Press) Pick(change.position);
        if (change.action == Release) LetGo();
    } else if (change.button == platform::MouseButton::Right) {
        if (change.action == Press) {
            rightDragAt_ = change.position;
            Throw();
        }
        if (change.action == Release) rightDragAt_.reset();
    }
}

void StageMouse::Pick(platform::Point position) {
    if (!MayGrab() || !frame_.GetScene()) return;
    tool_.Pick(CursorAt(position), frame_.GetScene()->Container());

    const JOR_ZYN_REALOBJECT* piece = tool_.Held() ? GetElementRecord(tool_.Held()->GetPhysObject()) : nullptr;
    if (piece && piece->owner.kind == ID_KEY_OBSTACLE) {
        grabbed_ = piece->owner;
    } else {
        tool_.Release();
    }
}

void StageMouse::Throw() {
    const AgCamera* camera = agGetActiveCamera();
    tool_.Throw(camera && camera->node ? RenderToPhysPosition(camera->node->WorldPosition()) : Vec3{}, kThrowSpeed);
}

void StageMouse::OnMove(platform::Point position) {
    const platform::KeyTable& down = frame_.GetWindow()->Keys();
    tool_.Drag(down[platform::key::kLeftButton], CursorAt(position));

    wqCamera* camera = FollowCamera();
    if (!camera || !rightDragAt_ || !down[platform::key::kRightButton]) return;
    const float rate = frame_.reverseCamera ? -kRadiansPerPixel : kRadiansPerPixel;
    camera->Turn(static_cast<float>(position.y - rightDragAt_->y) * rate,
                 static_cast<float>(position.x - rightDragAt_->x) * rate);
    rightDragAt_ = position;
}

void StageMouse::LetGo() {
    tool_.Release();
    rightDragAt_.reset();
}

void StageMouse::Step(float dt) {
    const NetTagMng* tags = FindNetTagMng();
    if (tool_.Held() && !(tags && tags->FindByKey(grabbed_))) tool_.Release();
    tool_.GrabSpring(dt);
}

GrabCursor StageMouse::CursorAt(platform::Point position) const {
    const auto [x, y] = ClientToVirtual(position);
    const auto [width, height] = frame_.GetClientSize();
    return {2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f,
            1.0f - 2.0f * static_cast<float>(y) / static_cast<float>(height)};
}
