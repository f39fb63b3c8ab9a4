#include "physics/engine/geoms/zyn_geom.h"

#include "physics/engine/zyn_environment.h"

ZynGeom::~ZynGeom() {
    RemoveFromSpace();
    if (body_) body_->geoms_.Remove(this);
}

void ZynGeom::SetBody(ZynBody* body) {
    if (body != body_) {
        if (body_) {
            freeFrame_ = {body_->NextPose().rotation, body_->NextPose().position};
            body_->geoms_.Remove(this);
        }
        body_ = body;
        if (body_) body_->geoms_.PushBack(this);
    }
    UpdatePose();
}

void ZynGeom::SetOwner(PhysObject* owner) {
    owner_ = owner;
    if (!body_) UpdatePose();
}

PhysProfiler* ZynGeom::Profiler() const {
    return environment_ ? environment_->Profiler() : nullptr;
}

void ZynGeom::SetOffsetPosition(const Vec3& offset) {
    offsetPosition_ = offset;
    UpdatePose();
}

void ZynGeom::SetOffsetRotation(const PhysQuat& offset) {
    offsetRotation_ = offset;
    UpdatePose();
}

void ZynGeom::SetScale(const Vec3& scale) {
    scale_ = scale;
    ScaleChanged();
    // A new scale changes the shape's reach even where the pose stays: without this the space would keep filing and
    // pairing the geom by its old box.
    MarkMoved();
}

void ZynGeom::UpdatePose() {
    const bool followsFrame = body_ || (owner_ && !owner_->HasBody());
    if (body_) {
        transform_ = {body_->NextPose().rotation, body_->NextPose().position};
    } else if (followsFrame) {
        transform_ = {owner_->GetRotation(), owner_->GetPosition()};
    } else {
        transform_ = freeFrame_;
    }

    if (!followsFrame) {
        // With nothing to follow, an offset is a world placement of its own; what it does not give stays as it was.
        if (offsetPosition_) transform_.position = *offsetPosition_;
        if (offsetRotation_) transform_.rotation = QuatToMatrix(*offsetRotation_);
    } else {
        if (offsetPosition_) transform_.position = transform_.ToWorld(*offsetPosition_);
        if (offsetRotation_) {
            const PhysQuat frame = body_ ? body_->NextPose().quaternion : MatrixToQuat(transform_.rotation);
            transform_.rotation = QuatToMatrix(QuatMultiply(frame, *offsetRotation_));
        }
    }
    MarkMoved();
}

void ZynGeom::MarkMoved() {
    if (space_ && !placementChanged_) space_->MoveToFront(*this);
    placementChanged_ = boundsStale_ = moved_ = true;
}

void ZynGeom::UpdateBounds() {
    if (!boundsStale_) return;
    const ProfileScope timer(Profiler(), PhysTimer::GeomBounds);
    bounds_ = ComputeBounds();
    boundsStale_ = false;
}

ZynSpace* ZynGeom::AddToWorldSpace() {
    if (!space_ && environment_) environment_->Space().Add(*this);
    return space_;
}

void ZynGeom::RemoveFromSpace() {
    if (space_) space_->Remove(*this);
}
