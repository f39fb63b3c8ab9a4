#include "game/camera/wq_camera.h"

#include <algorithm>

#include "core/input/global_input.h"
#include "core/util/geometry.h"
#include "physics/scene/elements/object_element.h"
#include "physics/scene/scene.h"
#include "renderer/objects/camera.h"
#include "ui2d/screens/screen.h"

namespace {

constexpr float kRestPitch = 0.31415927f;
constexpr float kMaxPitch = 0.9424779f;

constexpr float kFreeDistance = 4.0f;
constexpr float kBehindDistance = 3.0f;
constexpr float kMinDistance = 2.0f;
constexpr float kMaxDistance = 6.0f;

}  // namespace

wqCamera::wqCamera(Scene& scene) : operator_(scene), camera_(&scene.Container().AddCamera(kGameLens)) {
    camera_->SetPositionPhys(kCameraStart);
    operator_.SetCamera(camera_.Get());
    operator_.pitch = kRestPitch;
}

wqCamera::~wqCamera() {
    if (camera_) camera_->GetContainer()->RemoveCamera(*camera_.Get());
}

void wqCamera::SetTarget(ObjectElement* object) {
    target_ = object && !object->Simplexes().empty() ? object->Simplexes().front() : nullptr;
    operator_.SetTarget(target_.Get());
    // Not its whole update: that could advance an animation, and so the game, for this player alone.
    if (target_) target_->SyncNode();
}

void wqCamera::SetMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    operator_.distance = mode == Mode::Free ? kFreeDistance : kBehindDistance;
    operator_.hitMoving = false;
}

void wqCamera::Update(float dt) {
    if (!target_ || !camera_) return;

    const bool recentre = IsKeyPressed(platform::key::kEnd);
    if (recentre || mode_ != Mode::Free) operator_.yaw = MatrixYawAngle(target_->GetRotationPhys()) - kPi;
    if (recentre) operator_.pitch = kRestPitch;
    if (IsKeyDown(platform::key::kControl)) TurnByKeys(dt);

    operator_.Update(dt);
    agSetActiveCamera(camera_->GetCamera());
}

void wqCamera::TurnByKeys(float dt) {
    using namespace platform::key;
    constexpr float kRadiansPerSecond = 1.5f;

    const float step = (gReverseCamera ? -kRadiansPerSecond : kRadiansPerSecond) * dt;
    Turn(step * static_cast<float>(IsKeyDown(kDown) - IsKeyDown(kUp)),
         step * static_cast<float>(IsKeyDown(kRight) - IsKeyDown(kLeft)));
}

void wqCamera::Turn(float pitch, float yaw) {
    operator_.pitch = std::clamp(operator_.pitch + pitch, -kMaxPitch, kMaxPitch);
    operator_.yaw += yaw;
}

void wqCamera::Zoom(int wheelDelta) {
    constexpr float kUnitsPerTick = 0.002f;
    operator_.distance =
        std::clamp(operator_.distance - static_cast<float>(wheelDelta) * kUnitsPerTick, kMinDistance, kMaxDistance);
}
