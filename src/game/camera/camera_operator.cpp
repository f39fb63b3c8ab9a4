#include "game/camera/camera_operator.h"

#include <algorithm>

#include "core/util/det_math.h"
#include "game/camera/scene_props.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/geoms/zyn_geom.h"
#include "physics/scene/loading/media_path.h"
#include "physics/scene/loading/surface_lookup.h"
#include "physics/scene/scene.h"
#include "renderer/objects/camera.h"
#include "renderer/objects/factory.h"
#include "renderer/objects/node.h"

namespace {

/// A ball of diameter 1.
constexpr char kSphereModel[] = "sphere.mds";
constexpr float kDiameter = 2.0f * CameraOperator_Base::kRadius;

// The share of its distance from the wanted point that each body makes up in one step.
constexpr float kEyeGain = 0.1f;
constexpr float kLookGain = 0.5f;

constexpr Vec3 kEyeStart{0.0f, -5.0f, -25.0f};
/// In the render frame: the camera looks a little above its target.
constexpr Vec3 kLookOffset{0.0f, 1.0f, 0.0f};
constexpr std::uint32_t kProbeCategory = 1;

/// The eye comes no closer to the target than this share of its distance.
constexpr float kClosestShare = 0.25f;

}  // namespace

CameraOperator_Base::CameraOperator_Base(Scene& scene) {
    const Bytes sphere = MediaPath().LoadFile(kSphereModel).value_or(Bytes{});

    MeshElement& ball = scene.Meshes().CreateMesh(sphere);
    ApplyUniformScale(ball, kDiameter, /*bake=*/true);
    eye_ = CreateTowed(scene, ball, kEyeGain);
    eye_.simplex->SetPositionPhys(kEyeStart);
    look_ = CreateTowed(scene, ball, kLookGain);

    lookNode_ = agCreateNode(look_.simplex->GetNode());
    lookNode_->local = Mat4::Translation(kLookOffset);

    MeshElement& hull = scene.Meshes().CreateMesh(sphere);
    BuildSurfaceWithDefaults(hull, kSphereModel, {kDiameter, kDiameter, kDiameter});
    probe_ = &scene.Container().AddObject().AddConvexSimplex(&hull, /*mass=*/0.0f);
    if (probe_->GetPhysObject()) probe_->GetPhysObject()->SetGeomCategory(kProbeCategory);
    HideProp(*probe_.Get());
}

CameraOperator_Base::~CameraOperator_Base() {
    agDestroyNode(lookNode_);
    for (Towed* towed : {&eye_, &look_}) {
        towed->controller.reset();
        RemoveProp(towed->simplex.Get());
    }
    RemoveProp(probe_.Get());
}

CameraOperator_Base::Towed CameraOperator_Base::CreateTowed(Scene& scene, MeshElement& mesh, float gain) {
    SimplexElement& simplex = scene.Container().AddObject().AddSphereSimplex(&mesh, kRadius, /*mass=*/1.0f);
    HideProp(simplex);

    Towed towed{&simplex, CreatePoseController(scene.World(), simplex.GetBody())};
    towed.controller->gains = {.posGain = gain, .velDamping = 1.0f, .rotGain = 0.0f, .spinDamping = 0.0f};
    return towed;
}

void CameraOperator_Base::SetCamera(CameraElement* camera) {
    camera_ = camera;
    if (camera) camera->GetCamera()->target = lookNode_;
}

void CameraOperator_Chaos::Update(float dt) {
    if (!target_ || !camera_) return;

    const Vec3 target = target_->GetPositionPhys();
    const Mat3 orientation = RenderMatrixToPhysRotation(Mat4::RotationX(pitch) * Mat4::RotationY(yaw));
    look_.controller->SetTargetPosition(target);
    camera_->SetPositionPhys(eye_.simplex->GetPositionPhys());

    const std::optional<float> obstacle = ProbeView(target, orientation);
    if (obstacle && *obstacle <= distance * kClosestShare) {
        return eye_.controller->SetTargetPosition(EvadeCloseObstacle(target, dt));
    }
    lastFreeEye_ = target - obstacle.value_or(distance) * orientation.Column(2);
    blockTimer_ = 0.0f;
    eye_.controller->SetTargetPosition(lastFreeEye_);
}

std::optional<float> CameraOperator_Chaos::ProbeView(const Vec3& target, const Mat3& orientation) const {
    const PhysTransform pose{orientation, (eye_.simplex->GetPositionPhys() + target) * 0.5f};
    std::optional<float> nearest;
    for (const ContactResult& touched : ProbeWith(*probe_.Get(), pose, {1.0f, 1.0f, distance / kDiameter})) {
        if (touched.geom2->Body() && !hitMoving) continue;
        for (const ContactRecord& contact : touched.contacts) {
            const float away = Length(contact.position - target);
            nearest = std::min(nearest.value_or(away), away);
        }
    }
    return nearest;
}

/// Stays where the view was last free, and after a while makes that the wanted heading.
Vec3 CameraOperator_Chaos::EvadeCloseObstacle(const Vec3& target, float dt) {
    constexpr float kPatienceSeconds = 1.0f;

    const Vec3 toFreeEye = lastFreeEye_ - target;
    blockTimer_ += dt;
    if (blockTimer_ > kPatienceSeconds) yaw = det::Atan2(-toFreeEye.x, -toFreeEye.z);

    const float closest = distance * kClosestShare;
    return Length(toFreeEye) < closest ? target + Normalized(toFreeEye) * closest : lastFreeEye_;
}
