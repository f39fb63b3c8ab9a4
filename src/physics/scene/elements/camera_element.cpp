#include "physics/scene/elements/camera_element.h"

#include "renderer/core/renderer_state.h"
#include "renderer/objects/factory.h"

CameraElement::CameraElement(const CameraProjection& projection) : projection_(projection), camera_(agCreateCamera()) {
    agAttachToNode(GetNode(), camera_);
    agSetActiveCamera(camera_);
    agSetProjection(projection.width, projection.height, projection.nearZ, projection.farZ);
}

void CameraElement::SetTarget(PlaceableElement* target) {
    target_ = target;
    camera_->target = target ? target->GetNode() : nullptr;
}

void CameraElement::Update(float) {
    if (!target_ || followMode == FollowMode::None) return;
    const PhysTransform target = target_->GetDrawPose();
    const Mat3 rotation = followMode == FollowMode::TargetRotation
                              ? target.rotation
                              : RenderMatrixToPhysRotation(Mat4::RotationX(pitch) * Mat4::RotationY(yaw));
    SetRotationPhys(rotation);
    SetPositionPhys(target.position + targetOffset + rotation * eyeOffset);
}
