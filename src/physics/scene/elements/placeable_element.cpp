#include "physics/scene/elements/placeable_element.h"

#include "physics/engine/phys_object.h"
#include "renderer/objects/factory.h"

PlaceableElement::PlaceableElement() : node_(agCreateNode()) {}

PlaceableElement::~PlaceableElement() {
    agDestroyNode(node_);
}

void PlaceableElement::SetPositionPhys(const Vec3& position) {
    if (poseCopy_) poseCopy_->position = position;
    if (PhysObject* const object = GetPhysObject()) return object->SetPosition(position);
    pose_.position = position;
    node_->local[3] = Vec4::From(PhysToRenderPosition(position), 1.0f);
    node_->dirty = true;
}

void PlaceableElement::SetRotationPhys(const Mat3& rotation) {
    if (poseCopy_) poseCopy_->rotation = rotation;
    Rotate(rotation);
}

void PlaceableElement::SetYaw(float radians) {
    Rotate(RenderMatrixToPhysRotation(Mat4::RotationY(radians)));
}

void PlaceableElement::Rotate(const Mat3& rotation) {
    if (PhysObject* const object = GetPhysObject()) return object->SetRotation(rotation);
    pose_.rotation = rotation;
    const Vec4 place = node_->local[3];
    node_->local = PhysRotationToRenderMatrix(rotation);
    node_->local[3] = place;
    node_->dirty = true;
}

Vec3 PlaceableElement::GetPositionPhys() const {
    const PhysObject* const object = GetPhysObject();
    return object ? object->GetPosition() : pose_.position;
}

Mat3 PlaceableElement::GetRotationPhys() const {
    const PhysObject* const object = GetPhysObject();
    return object ? object->GetRotation() : pose_.rotation;
}

PhysTransform PlaceableElement::GetDrawPose() const {
    const PhysObject* const object = GetPhysObject();
    return object ? object->GetDrawTransform() : pose_;
}

void PlaceableElement::SetPoseCopy(bool keep) {
    if (!keep) poseCopy_.reset();
    if (keep && !poseCopy_) poseCopy_.emplace();
}
