#include "game/camera/pel_camera_mng.h"

#include <algorithm>
#include <cmath>

#include "core/app/zyn_kr_frame.h"
#include "core/input/global_input.h"
#include "core/util/det_math.h"
#include "game/camera/scene_props.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "physics/scene/scene.h"
#include "renderer/model/orientation.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace {

std::unique_ptr<PelCameraMng> gpPelCameraMng;

constexpr float kTurnUnitsPerRadian = 2.864789f;

/// A script leads the camera then, wherever it likes.
bool IsDemoShowing() {
    if (!gpPelInterface) return false;
    const Screen screen = gpPelInterface->GetState();
    return screen == Screen::AutoDemo || screen == Screen::AutoDemoResult || screen == Screen::AutoDemoResultEntry;
}

bool HasOwnDoll() {
    const CWorldMngClient* const client = FindClientWorld();
    const NetTagMng* const tags = FindNetTagMng();
    if (!client || !tags) return false;
    const ObjectKey key{ID_KEY_DOLL, client->DollNumber()};
    return key.InRange() && tags->FindByKey(key);
}

Vec3 Level(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

float Heading(const Vec3& v) {
    return det::Atan2(v.x, v.z);
}

float Elevation(const Vec3& v) {
    return det::Atan2(v.y, Length(Level(v)));
}

}  // namespace

void PelCameraMng::SetMode(CameraMode mode) {
    CameraMng::SetMode(mode);
    if (mode == CameraMode::Orbit) transition_.reset();
}

void PelCameraMng::ReleaseScene() {
    CameraMng::ReleaseScene();
    RemoveProp(viewSensor_.Get());
}

void PelCameraMng::FrameMove() {
    if (GetMode() != CameraMode::Orbit) return;

    CameraMng::FrameMove();
    before_ = {GetEyePosition().value_or(before_.eye), orbit.pivot};
    transition_ ? TransitionStep() : FollowStep();
    last_ = {GetEyePosition().value_or(last_.eye), before_.pivot};
}

CameraMng::OrbitMove PelCameraMng::ReadInput() {
    constexpr float kMinDistance = 3.0f;
    constexpr float kMaxDistance = 30.0f;

    OrbitMove move = CameraMng::ReadInput();
    const std::optional<Vec3> eye = GetEyePosition();
    if (!eye || IsDemoShowing()) return move;
    const float distance = Length(orbit.pivot - *eye);
    const bool atLimit = move.shift.z > 0.0f ? distance < kMinDistance : distance > kMaxDistance;
    if (atLimit) move.shift.z = 0.0f;
    return move;
}

bool PelCameraMng::CreateViewSensor() {
    constexpr float kNudgeDegrees = 0.06f;

    const zframe::ZynKrFrame* const frame = GetZynKrFrame();
    if (!frame || !frame->GetScene() || !HasOwnDoll()) return false;
    const ObjectElement* const box = frame->FindZwsCacheEntry(/*objectCache=*/true, "box.zws", 0);
    if (!box || box->Simplexes().empty()) return false;

    const ObjectElement& sensor = frame->GetScene()->Container().CloneObject(*box);
    for (SimplexElement* member : sensor.Simplexes()) HideProp(*member);
    viewSensor_ = sensor.Simplexes().front();
    orbit.angles.x += kNudgeDegrees;
    return true;
}

const ZynGeom* PelCameraMng::FindViewBlocker(const Vec3& point, const ZynGeom* only) const {
    constexpr float kRoomForCharacter = 1.7f;
    constexpr float kRoomForCamera = 1.0f;
    constexpr float kThickness = 0.5f;
    constexpr float kBoxSide = 100.0f;

    const Vec3 sight = point - before_.pivot;
    if (!viewSensor_ || sight == Vec3{}) return nullptr;

    const Vec3 along = Normalized(sight);
    const Vec3 start = before_.pivot + (Length(sight) > kRoomForCharacter ? along * kRoomForCharacter : sight * 0.5f);
    const Vec3 end = point - along * kRoomForCamera;
    const PhysTransform pose{RenderMatrixToPhysRotation(Transposed(agBuildOrientationFromDirection(along))),
                             RenderToPhysPosition((start + end) * 0.5f)};
    const Vec3 size{kThickness, kThickness, Length(end - start)};

    for (const ContactResult& touched : ProbeWith(*viewSensor_.Get(), pose, size / kBoxSide)) {
        if (touched.owner2 != touched.owner1 && (!only || touched.geom2 == only)) return touched.geom2;
    }
    return nullptr;
}

PelCameraMng::Swing PelCameraMng::SwingBetween(const Vec3& from, const Vec3& to) {
    return {.yaw = WrapAngleRad(Heading(to) - Heading(from)),
            .pitch = Elevation(to) - Elevation(from),
            .distance = Length(to) - Length(from)};
}

CameraMng::OrbitMove PelCameraMng::MoveOf(const Swing& swing) {
    return {.turn = Vec3{swing.pitch, swing.yaw, 0.0f} * kTurnUnitsPerRadian, .shift = {0.0f, 0.0f, -swing.distance}};
}

/// Takes back a move of this frame that has put something between the camera and the pivot.
void PelCameraMng::FollowStep() {
    constexpr float kLowElevation = 0.5f;
    constexpr float kLowHeight = 1.0f;
    constexpr float kNearDistance = 6.0f;

    if (!(viewSensor_ || CreateViewSensor()) || IsDemoShowing() || !FindViewBlocker(before_.eye)) return;

    const Vec3 now = before_.eye - before_.pivot;
    const Vec3 then = last_.eye - before_.pivot;
    Swing back = SwingBetween(now, then);
    if (std::abs(back.pitch) <= std::abs(back.yaw) && UnblockStep()) return;

    // A low camera is not taken any lower, and none is taken further away.
    const bool low = std::abs(Elevation(now)) < kLowElevation || then.y <= kLowHeight;
    if (back.pitch < 0.0f && low) back.pitch = 0.0f;
    back.distance = Length(now) < kNearDistance ? 0.0f : std::min(back.distance, 0.0f);

    const bool upsideDown = std::abs(orbit.angles.x) > 90.0f;
    if (upsideDown) back.pitch = -back.pitch;
    // This frame's input has moved the orbit once already. Reading it again and adding it to the take-back would
    // cancel the take-back, and a held key or drag would carry the camera on into the obstacle (under the floor, say).
    MoveOrbit(/*input=*/{}, MoveOf(back));
}

/// Where the pivot has just come from there is room: if the view from there is free, glides round to it.
bool PelCameraMng::UnblockStep() {
    const Vec3 backwards = Level(last_.pivot - before_.pivot);
    if (backwards == Vec3{}) return false;

    const Vec3 now = before_.eye - before_.pivot;
    const Vec3 candidate = Normalized(backwards) * Length(Level(now)) + Vec3{0.0f, now.y, 0.0f};
    if (FindViewBlocker(before_.pivot + candidate)) return false;
    StartTransition(candidate, TransitionMode::UntilViewIsFree, 0.0f, before_.pivot.x, before_.pivot.z);
    return true;
}

void PelCameraMng::StartTransition(const Vec3& direction, TransitionMode mode, float span, float goalX, float goalZ) {
    transition_ = {mode, direction, span, {goalX, 0.0f, goalZ}, SwingBetween(before_.eye - before_.pivot, direction)};
}

void PelCameraMng::TransitionStep() {
    constexpr float kArrivalDistance = 0.4f;
    constexpr float kLowestEye = -1.0f;

    Transition& transition = *transition_;
    if (transition.mode == TransitionMode::UntilViewIsFree && !FindViewBlocker(before_.eye)) return transition_.reset();

    const float wasAway = Length(Level(last_.pivot) - transition.goal);
    const float isAway = Length(Level(before_.pivot) - transition.goal);
    if (std::min(wasAway, isAway) <= kArrivalDistance) transition.span = 0.0f;
    const bool paced = transition.span != 0.0f;
    if (paced && wasAway < isAway) return;

    const Vec3 now = before_.eye - before_.pivot;
    Swing swing = SwingBetween(now, transition.direction);
    const bool goesOn = paced ? PaceByPivot(swing, (wasAway - isAway) / transition.span) : PaceEvenly(swing);
    if (last_.eye.y <= kLowestEye && swing.pitch < 0.0f) {
        swing.pitch = 0.0f;
        transition.direction.y = now.y;
    }
    MoveOrbit(ReadInput(), MoveOf(swing));
    if (!goesOn) transition_.reset();
}

bool PelCameraMng::PaceByPivot(Swing& swing, float progress) const {
    bool cut = false;
    for (float Swing::*part : {&Swing::yaw, &Swing::pitch, &Swing::distance}) {
        const float share = progress * transition_->whole.*part;
        if (!(std::abs(share) < std::abs(swing.*part))) continue;
        swing.*part = share;
        cut = true;
    }
    return cut;
}

bool PelCameraMng::PaceEvenly(Swing& swing) {
    constexpr float kRadiansPerFrame = 0.01f;
    constexpr float kRadiansPerUnit = 0.25f;

    const float largest =
        std::max({std::abs(swing.yaw), std::abs(swing.pitch), std::abs(swing.distance) * kRadiansPerUnit});
    if (largest <= kRadiansPerFrame) return false;

    const float share = kRadiansPerFrame / largest;
    swing = {swing.yaw * share, swing.pitch * share, swing.distance * share * kRadiansPerUnit};
    return true;
}

void CreatePelCameraMng() {
    gpPelCameraMng = std::make_unique<PelCameraMng>();
    gpPelCameraMng->InitDefaults();
}

void DestroyPelCameraMng() {
    gpPelCameraMng.reset();
}

PelCameraMng* GetPelCameraMng() {
    return gpPelCameraMng.get();
}
