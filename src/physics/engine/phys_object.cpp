#include "physics/engine/phys_object.h"

#include <algorithm>

#include "core/util/det_math.h"
#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/contacts/contact_collector.h"
#include "physics/engine/geoms/zyn_geom_box.h"
#include "physics/engine/geoms/zyn_geom_convex.h"
#include "physics/engine/geoms/zyn_geom_sphere.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/zyn_environment.h"
#include "physics/surface/convex_surface.h"

namespace {

// These two are the inertia at density 1, not per unit mass, and are multiplied by the body's mass all the same.
// The game's spins are tuned on that.

Vec3 SolidSphereInertia(float radius) {
    const float mass = 4.1887903f * radius * radius * radius;
    const float inertia = 0.4f * mass * radius * radius;
    return {inertia, inertia, inertia};
}

Vec3 SolidBoxInertia(const Vec3& sides) {
    const float mass = sides.x * sides.y * sides.z;
    const Vec3 squared = Times(sides, sides);
    return Vec3{squared.y + squared.z, squared.x + squared.z, squared.x + squared.y} * (mass * 0.083333336f);
}

}  // namespace

PhysObject::PhysObject(ZynEnvironment& environment, PhysObjectKind kind, bool hasBody)
    : environment_(environment), kind_(kind) {
    if (!hasBody) return;
    body_ = environment.World().CreateBody();
    body_->SetOwner(*this);
}

PhysObject::~PhysObject() {
    ClearGeoms();
    environment_.World().DestroyBody(body_);
}

void PhysObject::BuildSphere(float radius) {
    ClearGeoms();
    AdoptGeom(*environment_.Space().CreateSphere(radius));
    if (body_) SetBaseInertia(SolidSphereInertia(radius));
}

void PhysObject::BuildBox(const Vec3& sides) {
    ClearGeoms();
    AdoptGeom(*environment_.Space().CreateBox(sides));
    if (body_) SetBaseInertia(SolidBoxInertia(sides));
}

void PhysObject::BuildConvex(const ConvexSurface* surface) {
    ClearGeoms();
    if (!surface) return;
    for (const ConvexPiece& piece : surface->pieces) {
        ZynGeomConvex* geom = environment_.Space().CreateConvex();
        AdoptGeom(*geom);
        geom->SetPiece(piece);
    }
    SetBaseInertia(surface->inertia);
}

void PhysObject::AdoptGeom(ZynGeom& geom) {
    geom.SetEnvironment(environment_);
    geom.SetBody(body_);
    geom.SetOwner(this);
    geoms_.PushBack(&geom);
}

void PhysObject::ClearGeoms() {
    while (!geoms_.Empty()) {
        ZynGeom* geom = geoms_.Back();
        environment_.Pairs().RemoveGeom(*geom);
        geoms_.PopBack();
        environment_.Space().DestroyGeom(geom);
    }
}

void PhysObject::SetScale(const Vec3& scale) {
    scale_ = scale;
    for (ZynGeom* geom : LastToFirst(geoms_)) geom->SetScale(scale);
    if (body_ && kind_ == PhysObjectKind::Sphere && !geoms_.Empty()) {
        SetBaseInertia(SolidSphereInertia(geoms_[0]->BoundingRadius()));
    }
}

float PhysObject::GetBoundingRadius() const {
    float radius = 0.0f;
    for (const ZynGeom* geom : geoms_) {
        radius = std::max(radius, Vec3LengthD(geom->OffsetPosition().value_or(Vec3{})) + geom->BoundingRadius());
    }
    return radius;
}

void PhysObject::SetMass(float mass) {
    if (!body_) return;
    body_->SetMass(mass);
    UpdateInertia();
}

void PhysObject::SetBaseInertia(const Vec3& inertia) {
    baseInertia_ = inertia;
    UpdateInertia();
}

void PhysObject::SetInertiaScale(const Vec3& scale) {
    inertiaScale_ = scale;
    UpdateInertia();
}

void PhysObject::UpdateInertia() {
    if (body_) body_->SetInertia(Times(baseInertia_, inertiaScale_) * body_->Mass());
}

void PhysObject::SetPosition(const Vec3& position) {
    if (body_) {
        body_->SetPosition(position);
    } else {
        stored_.position = position;
    }
    PoseChanged();
}

void PhysObject::SetRotation(const Mat3& rotation) {
    if (body_) {
        body_->SetRotation(rotation);
    } else {
        stored_.rotation = rotation;
    }
    PoseChanged();
}

void PhysObject::PoseChanged() {
    if (body_) return body_->WakeGroup();
    for (ZynGeom* geom : LastToFirst(geoms_)) geom->UpdatePose();
}

PhysTransform PhysObject::GetInterpolatedTransform(float time) const {
    if (!body_) return stored_;
    const BodyPose& from = body_->Pose();
    const BodyPose& to = body_->NextPose();
    const float fraction = body_->StepFraction(time);

    PhysQuat orientation = QuatSlerp(from.quaternion, to.quaternion, fraction);
    Vec3 position = from.position + (to.position - from.position) * fraction;
    if (drawOffsetPosition) position += QuatToMatrix(orientation) * *drawOffsetPosition;
    if (drawOffsetRotation) orientation = QuatMultiply(orientation, *drawOffsetRotation);
    return {QuatToMatrix(orientation), position};
}

PhysTransform PhysObject::GetDrawTransform() const {
    return GetInterpolatedTransform(environment_.Time());
}

bool PhysObject::IsFrozen() const {
    return body_ && (body_->Group().IsDisabled() || body_->Group().HasFreezeRequest());
}

void PhysObject::Freeze() {
    if (body_) body_->Group().SetFreezeRequest(true);
}

void PhysObject::Thaw() {
    if (!body_) return;
    body_->Group().SetFreezeRequest(false);
    body_->Group().Wake();
}

void PhysObject::AddGeomsToSpace() {
    for (ZynGeom* geom : LastToFirst(geoms_)) geom->AddToWorldSpace();
}

void PhysObject::RemoveGeomsFromSpace() {
    for (ZynGeom* geom : LastToFirst(geoms_)) geom->RemoveFromSpace();
}

bool PhysObject::IsInSpace() const {
    return !geoms_.Empty() && geoms_[0]->Space();
}

void PhysObject::SetGeomCategory(std::uint32_t bits) {
    for (ZynGeom* geom : geoms_) geom->category = bits;
}

void PhysObject::SetGeomIgnoreBits(std::uint32_t bits) {
    for (ZynGeom* geom : geoms_) geom->ignore = bits;
}

std::span<const ContactResult> PhysObject::CollectContacts() {
    static ContactCollector collector;
    const det::ScopedFloatMode floatMode;
    gCurrentScratch = &environment_.Scratch();

    collector.Clear();
    for (ZynGeom* geom : LastToFirst(geoms_)) {
        if (geom->Space()) geom->Space()->CollideGeom(collector, *geom);
    }
    return collector.Results();
}
