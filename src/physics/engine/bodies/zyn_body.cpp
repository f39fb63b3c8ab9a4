#include "physics/engine/bodies/zyn_body.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/bodies/zyn_island.h"
#include "physics/engine/controllers/phys_controller.h"
#include "physics/engine/geoms/zyn_geom.h"
#include "physics/engine/joints/zyn_joint.h"
#include "physics/engine/support/ordering.h"
#include "physics/engine/zyn_environment.h"

namespace {

/// The shares of its velocities that a body loses in every step, and on top of that while it is coming to rest.
constexpr float kDamping = 0.01f;
constexpr float kSettlingDamping = 0.1f;

/// A body is at rest once it has stayed within these squared distances of one pose for longer than `seconds`.
struct RestWindow {
    float maxShift;
    float maxTurn;  ///< Measured at the rim of the body.
    float seconds;
};
constexpr RestWindow kShortWindow{0.0001f, 2.5e-5f, 0.3f};
/// Catches bodies that tremble or creep.
constexpr RestWindow kLongWindow{0.010000001f, 0.040000003f, 1.0f};

void SetWithInverse(float value, float& stored, float& inverse) {
    if (!(value > 0.0f) || !std::isnormal(value)) return;
    stored = value;
    inverse = 1.0f / value;
}

}  // namespace

ZynBody::ZynBody(ZynWorld& world, std::uint32_t serial) : world_(world), serial_(serial) {
    ResetRest();
    ZynGroup& group = ZynGroup::Create(world);
    group.AddBody(*this);
    group.CreateIsland().AddBody(*this);
    world.AddBody(*this);
}

ZynBody::~ZynBody() {
    while (!controllers_.Empty()) controllers_.Back()->Detach(this);
    while (!geoms_.Empty()) geoms_.Back()->SetBody(nullptr);
    while (!joints_.Empty()) joints_.Back()->DetachAll();
    LeaveIslandAndGroup();
    world_.RemoveBody(*this);
}

void ZynBody::LeaveIslandAndGroup() {
    ZynIsland* island = island_;
    island->RemoveBody(*this);
    if (island->Bodies().Empty()) delete island;

    ZynGroup* group = group_;
    group->RemoveBody(*this);
    if (group->Bodies().Empty()) delete group;
}

void ZynBody::SetPosition(const Vec3& position) {
    pose_.position = position;
    SetNextPosition(position);
}

void ZynBody::SetNextPosition(const Vec3& position) {
    nextPose_.position = position;
    PoseChanged();
}

void ZynBody::SetRotation(const Mat3& rotation) {
    SetQuaternion(MatrixToQuat(rotation));
}

void ZynBody::SetNextRotation(const Mat3& rotation) {
    nextPose_.SetOrientation(MatrixToQuat(rotation));
    PoseChanged();
}

void ZynBody::SetQuaternion(const PhysQuat& quaternion) {
    pose_.SetOrientation(quaternion);
    nextPose_.quaternion = pose_.quaternion;
    nextPose_.rotation = pose_.rotation;
    PoseChanged();
}

void ZynBody::PoseChanged() {
    MoveGeoms();
    for (ZynGeom* geom : LastToFirst(geoms_)) {
        if (geom->Environment()) geom->Environment()->Pairs().RemoveGeom(*geom);
    }
}

void ZynBody::MoveGeoms() {
    for (ZynGeom* geom : LastToFirst(geoms_)) geom->UpdatePose();
    group_->RequestSplit();
}

Vec3 ZynBody::GetPointVel(const Vec3& point) const {
    return linearVel_ + Cross(VectorToWorld(angularVel_), point - pose_.position);
}

void ZynBody::AddForce(const Vec3& force) {
    WakeGroup();
    force_ += force;
}

void ZynBody::AddTorque(const Vec3& torque) {
    WakeGroup();
    torque_ += torque;
}

void ZynBody::AddWorldTorque(const Vec3& torque) {
    AddTorque(VectorFromWorld(torque));
}

void ZynBody::AddForceAtPos(const Vec3& force, const Vec3& point) {
    AddForce(force);
    AddWorldTorque(Cross(point - pose_.position, force));
}

void ZynBody::AddImpulse(const Vec3& impulse) {
    if (owner_) AddForce(impulse * owner_->Environment().InvTimeStep());
}

void ZynBody::SetMass(float mass) {
    SetWithInverse(mass, mass_, invMass_);
}

void ZynBody::SetInertia(const Vec3& inertia) {
    for (int i = 0; i < 3; ++i) SetWithInverse(inertia[i], inertia_[i], invInertia_[i]);
}

void ZynBody::WakeGroup() {
    if (group_->IsDisabled()) group_->Wake();
}

bool ZynBody::IsConnectedTo(const ZynBody& other) const {
    return std::any_of(joints_.begin(), joints_.end(), [&](const ZynJoint* joint) {
        return joint->OtherBody(*this) == &other && joint->GetType() != JointType::Contact;
    });
}

void ZynBody::CommitPose() {
    pose_ = nextPose_;
    previousPose_ = {pose_.rotation, pose_.position};
}

void ZynBody::Integrate(float dt) {
    linearVel_ += force_ * invMass_ * dt;
    nextPose_.position = pose_.position + linearVel_ * dt;

    const RotationIntegrator::Result turned = world_.Integrator().IntegrateRotation(*this);
    angularVel_ = turned.angularVel;
    nextPose_.SetOrientation(turned.quaternion);

    force_ = torque_ = Vec3{};
}

void ZynBody::Step(float dt) {
    lastInvDt_ = 1.0f / dt;
    if (owner_) lastStepTime_ = owner_->Environment().Time();
    Integrate(dt);
    MoveGeoms();
    ApplyDamping();
}

void ZynBody::ApplyDamping() {
    const bool settling = state_ != BodyState::Moving || std::exchange(dampOnce_, false);
    const float kept = 1.0f - (settling ? kDamping + kSettlingDamping : kDamping);
    linearVel_ = linearVel_ * kept;
    angularVel_ = angularVel_ * kept;
}

BodyState ZynBody::RestState(float now) {
    const float radius = owner_ ? owner_->GetBoundingRadius() : 0.0f;
    // Restarts the window from the present pose if the body has left it.
    const auto staysNear = [&](RestReference& reference, const RestWindow& window, const PhysQuat& quaternion) {
        const Vec3 shift = pose_.position - reference.position;
        const float cosine = QuatDot(reference.quaternion, quaternion);
        const float turn = 2.0f * (1.0f - cosine * cosine) * radius * radius;
        const bool left = Dot(shift, shift) > window.maxShift || turn > window.maxTurn;
        if (left) reference = {pose_.position, quaternion, now};
        return !left;
    };

    if (staysNear(shortRest_, kShortWindow, nextPose_.quaternion)) {
        state_ = now - shortRest_.time > kShortWindow.seconds ? BodyState::AtRest : BodyState::Settling;
    } else if (staysNear(longRest_, kLongWindow, pose_.quaternion)) {
        state_ = now - longRest_.time > kLongWindow.seconds ? BodyState::AtRest : BodyState::Moving;
    } else {
        state_ = BodyState::Moving;
    }
    return state_;
}

void ZynBody::ResetRest() {
    shortRest_ = longRest_ = {.time = world_.SimTime()};
}

void ZynBody::Wake() {
    state_ = BodyState::Moving;
    ResetRest();
    lastStepTime_ = world_.SimTime();
}
