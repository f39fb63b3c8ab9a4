#include "game/camera/camera_mng.h"

#include <algorithm>
#include <cmath>

#include "core/app/kr_frame.h"
#include "core/input/global_input.h"
#include "core/util/debug.h"
#include "game/camera/scene_props.h"
#include "physics/game/stage_access.h"
#include "physics/scene/scene.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/camera.h"
#include "renderer/objects/node.h"
#include "ui2d/screens/screen.h"

namespace {

namespace key = platform::key;

constexpr Vec3 kStartPivot{1.1f, 2.5f, -25.0f};
/// What the pixel scale is worked out with when the frame has no view volume for the cameras.
constexpr ViewParams kNoFrameView{.width = 0.75f, .height = 1.0f, .nearZ = 0.75f, .farZ = 5000.0f};

Mat4 WorldMatrixOf(const CameraMng::Orbit& orbit) {
    Mat4 rotation;
    MatrixRotationEulerDeg(rotation, orbit.angles);
    return Mat4::Translation(orbit.offset) * rotation * Mat4::Translation(orbit.pivot);
}

/// From the projected space, in which y is up, back to the world.
Vec3 Unproject(const Vec3& projected) {
    Vec3 inView;
    TransformCoord(inView, projected, Inverse(agState().projection));
    return TransformPoint(inView, InverseRigid(agGetViewMatrix()));
}

/// What a movement on the screen, y up, comes to in the world at the depth of `point`.
Vec3 WorldMove(float x, float y, const Vec3& point) {
    constexpr float kMaxMove = 100.0f;

    const Point2 scale = CameraMng::GetPixelScale(point);
    const Vec3 inView = TransformDirection({x * scale.x, y * scale.y, 0.0f}, Inverse(agState().projection));
    Vec3 move = TransformDirection(inView, InverseRigid(agGetViewMatrix()));
    Vec3Clamp(move, move, -kMaxMove, kMaxMove);
    return move;
}

bool IsCursorOn(const Vec3& point, float radius) {
    constexpr float kRayLengthening = 100.0f;
    if (!GetKrFrame() || !GetInputStatus().cursorInside) return false;

    const platform::Extent client = GetKrFrame()->GetClientSize();
    const float x = 2.0f * static_cast<float>(GetMouseX()) / static_cast<float>(client.width) - 1.0f;
    const float y = 1.0f - 2.0f * static_cast<float>(GetMouseY()) / static_cast<float>(client.height);
    const Vec3 start = Unproject({x, y, 0.1f});
    return PointInSegmentCylinder(start, start + (Unproject({x, y, 1.0f}) - start) * kRayLengthening, radius, point);
}

std::uint32_t KeypadMoveBits() {
    const auto bit = [](int digit, std::uint32_t meaning) { return IsKeyDown(key::kPad0 + digit) ? meaning : 0; };
    return bit(8, move_bit::kUp) | bit(2, move_bit::kDown) | bit(4, move_bit::kLeft) | bit(6, move_bit::kRight);
}

/// 1, -1, or 0 for both and for neither.
float Balance(bool plus, bool minus) {
    return static_cast<float>(plus - minus);
}

}  // namespace

void CameraMng::InitDefaults() {
    defaultOrbit = orbit = {.pivot = kStartPivot, .angles = {45.0f, 45.0f, 0.0f}, .offset = {0.0f, 0.05f, -5.0f}};
}

void CameraMng::SetMode(CameraMode mode) {
    mode_ = mode;
    if (mode == CameraMode::Orbit && !orbitCamera_) CreateFixCamera();
    if (mode == CameraMode::Follow) EnsureWqCamera();
}

bool CameraMng::CreateFixCamera() {
    Scene* const scene = FindStageScene();
    if (!scene) return false;

    RemoveProp(orbitCamera_.Get());
    ObjectElement& object = scene->Container().AddObject();
    CameraElement& camera = scene->Container().AddCamera(kGameLens);
    camera.SetPositionPhys(kCameraStart);
    object.AttachCamera(camera);
    SimplexElement& target = scene->Container().AddSimplex();
    object.AttachSimplex(target);
    camera.SetTarget(&target);

    orbitCamera_ = &camera;
    orbit = {.pivot = kStartPivot, .angles = {15.0f, 0.0f, 0.0f}, .offset = {0.0f, 0.05f, -4.0f}};
    return true;
}

wqCamera* CameraMng::EnsureWqCamera() {
    if (!followCamera_ && FindStageScene()) followCamera_ = std::make_unique<wqCamera>(*FindStageScene());
    return followCamera_.get();
}

void CameraMng::ReleaseScene() {
    RemoveProp(orbitCamera_.Get());
    followCamera_.reset();
}

void CameraMng::FrameMove() {
    if (mode_ != CameraMode::Orbit || !(orbitCamera_ || CreateFixCamera())) return;
    agSetActiveCamera(orbitCamera_->GetCamera());
    MoveOrbit(ReadInput(), {});
}

void CameraMng::MoveOrbit(OrbitMove input, const OrbitMove& correction) {
    if (gReverseCamera) input.turn = {-input.turn.x, -input.turn.y, input.turn.z};
    for (int axis = 0; axis < 3; ++axis) orbit.angles[axis] = WrapAngleDeg(orbit.angles[axis]);
    if (!enabled || !orbitCamera_) return;

    if (!overrideMatrix) {
        orbit.angles += (input.turn + correction.turn) * kDegreesPerTurnUnit;
        orbit.offset += input.shift + correction.shift;
        world = WorldMatrixOf(orbit);
    }
    orbitCamera_->GetNode()->local = overrideMatrix ? overrideWorld : world;
    orbitCamera_->GetNode()->dirty = true;
    orbitCamera_->SetTarget(nullptr);
}

CameraMng::OrbitMove CameraMng::ReadInput() {
    constexpr float kTurnPerPixel = 0.01f;
    constexpr float kUnitsPerWheelTick = 0.003f;
    constexpr float kMaxZoom = 2.0f;

    OrbitMove move;
    if (gAutoDemoRunning) return move;
    DragPivot();
    if (IsKeyDown(key::kControl)) return {.turn = ReadKeyInput(), .shift = {}};

    if (GetInputStatus().right.down) {
        move.turn.x = -static_cast<float>(GetMouseMoveY()) * kTurnPerPixel;
        move.turn.y = -static_cast<float>(GetMouseMoveX()) * kTurnPerPixel;
    }
    move.shift.z = std::clamp(static_cast<float>(GetWheelMove()) * kUnitsPerWheelTick, -kMaxZoom, kMaxZoom);
    return move;
}

Vec3 CameraMng::ReadKeyInput() {
    constexpr float kTurnPerFrame = 0.06f;
    return kTurnPerFrame * Vec3{Balance(IsKeyDown(key::kUp), IsKeyDown(key::kDown)),
                                Balance(IsKeyDown(key::kRight), IsKeyDown(key::kLeft)), 0.0f};
}

void CameraMng::DragPivot() {
    if (pivotDrag.active) {
        orbit.pivot = pivotDrag.point + pivotDrag.move;
    } else {
        orbit.pivot += GetKeyMoveDirection(orbit.pivot, KeypadMoveBits()).move;
    }
}

std::optional<Vec3> CameraMng::GetEyePosition(const Vec3& turn) const {
    if (!enabled) return std::nullopt;
    return WorldMatrixOf({orbit.pivot, orbit.angles + turn, orbit.offset})[3].Xyz();
}

DragRecord CameraMng::GetKeyMoveDirection(const Vec3& point, std::uint32_t moveBits) {
    constexpr float kPixels = 32.0f;

    const float right = Balance(moveBits & move_bit::kRight, moveBits & move_bit::kLeft);
    const float away = Balance(moveBits & move_bit::kUp, moveBits & move_bit::kDown);
    if (right == 0.0f && away == 0.0f) return {};

    // Seen from below, the top of the screen is the near side.
    const Mat4& view = agGetViewMatrix();
    const float up = view[1][2] > 0.0f ? -away : away;

    // The screen's vertical axis has hardly any length on the ground when the view is nearly level, and would count for
    // nothing in a diagonal. So "away" is taken square to the horizontal axis.
    const Vec3 rightwards{view[0][0], 0.0f, view[2][0]};
    const Vec3 forwards{-rightwards.z, 0.0f, rightwards.x};
    return {.active = true,
            .point = point,
            .offsetPoint = Unproject({kPixels * right, kPixels * up, 0.0f}),
            .move = Normalized(rightwards * right + forwards * away)};
}

void CameraMng::PickDrag(DragRecord& drag, const Vec3& point, float radius) {
    const GlobalInput* const input = GetGlobalInput();
    if (!input) return;

    const Vec3 cursor{static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 0.0f};
    if (input->IsLeftPressed() && IsCursorOn(point, radius)) drag = {true, point, cursor, {}};
    if (!input->Status().left.down) drag.active = false;
    if (IsKeyDown(key::kMiddleButton)) drag = {true, drag.point, cursor, {}};
    drag.move = WorldMove(cursor.x - drag.offsetPoint.x, drag.offsetPoint.y - cursor.y, drag.point);
}

Point2 CameraMng::GetPixelScale(const Vec3& point) {
    const KrFrame* const frame = GetKrFrame();
    if (!frame) return {};

    ViewParams view;
    if (!frame->GetViewParams(view)) {
        FatalStop("KrFrameインスタンス作ってからにしてくれ");
        view = kNoFrameView;
    }
    const platform::Extent client = frame->GetClientSize();
    const float scale = view.width * view.width / view.farZ * std::abs(TransformPoint(point, agGetViewMatrix()).z);
    return {scale / (view.height * static_cast<float>(client.width)),
            scale / (view.nearZ * static_cast<float>(client.height))};
}
