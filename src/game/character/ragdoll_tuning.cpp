#include "game/character/ragdoll_tuning.h"

#include <algorithm>
#include <optional>

#include "core/util/debug.h"
#include "game/character/net_ctrl_behavior.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/scene/motion/motion_driver.h"

namespace {

using namespace motion_state;

constexpr float kPlayerLimbMass = 0.5f;
constexpr float kMonsterLimbMass = 5.0f;
constexpr float kGrippingFeet = 100.0f;

/// The inertia scale of each group of limbs.
struct JorCharPartsInfo {
    float main = 1.0f;
    float body = 1.0f;
    float legs = 1.0f;
    float arms = 1.0f;
    float head = 1.0f;
};

/// How a doll is tuned in one motion state.
struct Posture {
    JorCharPartsInfo inertia = {};
    /// How firmly the joints resist all turning; 0 leaves them free.
    float lock = 0.0f;
    bool lockArms = true;
    /// Universal joints turn about all three axes.
    bool ballJoints = false;
    std::optional<float> feetMass = {};
    float feetFriction = kGrippingFeet;
};

bool IsLimp(std::int32_t state) {
    return IsAnyOf(state, {kKnockedDown, kDead, kStaggered});
}

Posture MonsterPosture(std::int32_t state, float blend) {
    switch (state) {
        case kKnockedDown:
        case kDead: return {};
        case kStaggered: return {.inertia = {8, 8, 8, 8, 8}};
        case kIdle: return {.inertia = {blend * 8, 2, 2}, .lock = blend, .lockArms = false, .ballJoints = true};
        default:
            return {
                .inertia = {blend * 32, blend * 4, blend * 16}, .lock = blend, .lockArms = false, .ballJoints = true};
    }
}

Posture PlayerPosture(std::int32_t state, float blend) {
    switch (state) {
        case kIdleHolding:
        case kWalkHolding:
        case kGrabStart:
        case kGrabbing:
        case kClimbHolding:
            return {.inertia = {16, 2, blend * 16, 8, 4},
                    .lock = 1.0f,
                    .lockArms = false,
                    .ballJoints = state == kGrabStart || state == kGrabbing || blend < 0.3f,
                    .feetMass = blend < 0.8f ? std::optional(10.0f) : std::nullopt};
        case kThrowStart:
        case kThrowRelease: return {.inertia = {16, 8, 16, 2}, .lock = 1.0f, .lockArms = false, .feetMass = 10.0f};
        case kCrouch: return {.inertia = {32, 32, 32}, .lock = blend, .feetMass = 5.0f, .feetFriction = 0.0f};
        case kJump: return {.inertia = {32, 32, 32}, .lock = blend, .feetFriction = 0.0f};
        case kKnockedDown:
        case kDead: return {};
        case kStaggered: return {.inertia = {8, 16, 16}};
        default: return {.inertia = {blend * 32, blend * 16, blend * 16}, .lock = blend};
    }
}

/// Limbs and joints belong to their groups by the words in their names.
bool NameHas(const SceneItem& item, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words,
                               [&](std::string_view word) { return item.GetName().find(word) != std::string::npos; });
}

std::optional<float> InertiaScaleOf(const SimplexElement& limb, const JorCharPartsInfo& inertia) {
    if (NameHas(limb, {"head"})) return inertia.head;
    if (NameHas(limb, {"arm", "hand"})) return inertia.arms;
    if (NameHas(limb, {"body_01"})) return inertia.main;
    if (NameHas(limb, {"leg", "foot"})) return inertia.legs;
    if (NameHas(limb, {"body"})) return inertia.body;
    return std::nullopt;
}

void TuneLimb(const SimplexElement& limb, const Posture& posture) {
    PhysObject* const object = limb.GetPhysObject();
    if (!object) return;
    if (NameHas(limb, {"foot"})) {
        object->material.friction = posture.feetFriction;
        if (posture.feetMass) object->SetMass(*posture.feetMass);
    }
    if (const auto scale = InertiaScaleOf(limb, posture.inertia)) object->SetInertiaScale({*scale, *scale, *scale});
}

void TakePosture(const ControlBodies& bodies, float limbMass, const Posture& posture) {
    bodies.driver->SetUniversalBallMode(posture.ballJoints);
    SetObjectMass(bodies.object, limbMass);
    for (const SimplexElement* limb : bodies.object.Simplexes()) TuneLimb(*limb, posture);

    ForEachJoint(bodies.object, [&](const ConstraintElement& member, ZynJoint& joint) {
        const bool locked =
            NameHas(member, {"body", "foot", "head", "leg"}) || (posture.lockArms && NameHas(member, {"arm", "hand"}));
        joint.lock = locked && posture.lock > 0.0f;
        if (locked) joint.lockStiffness = posture.lock;
    });
}

void Jump(const ObjectElement& doll, float dt) {
    constexpr float kUpwardAcceleration = 330.0f;
    ForEachBody(doll, [&](ZynBody& body) { body.AddImpulse({0.0f, -kUpwardAcceleration * dt * body.Mass(), 0.0f}); });
}

/// Where the pull starts from after a change of state, so that the limbs do not snap into the new motion.
float BlendAfterChange(std::int32_t from, std::int32_t to) {
    if (IsAnyOf(from, {kGrabStart, kGrabbing, kThrowStart, kThrowRelease, kRoll, kGetUp})) return 0.2f;
    return IsControlledState(from) && IsControlledState(to) ? 1.0f : 0.6f;
}

}  // namespace

void RagdollTuning::TuneRagdoll(const NET_TAG& tag, const ControlBodies& bodies, float dt) {
    const std::int32_t state = tag.motionState;
    if (const SimplexElement* const link = bodies.driver->GetLinkSimplex(); link && link->GetPhysObject()) {
        link->GetPhysObject()->RemoveGeomsFromSpace();
    }
    EaseBlend(state, dt);

    if (tag.modelKind == model_kind::kMonster) {
        TakePosture(bodies, kMonsterLimbMass, MonsterPosture(state, motionBlend_));
        if (state == kIdle) motionBlend_ *= 0.5f;
    } else {
        if (state == kJump) motionBlend_ = 0.5f;
        TakePosture(bodies, kPlayerLimbMass, PlayerPosture(state, motionBlend_));
        if (state == kJump && previousMotionState_ != kJump) Jump(bodies.object, dt);
    }
    if (IsLimp(state)) motionBlend_ = blendTarget_ = 0.0f;

    previousMotionState_ = state;
    SetMotionGains(bodies, 0.0f, 0.0f, 1.0f);
}

void RagdollTuning::TuneMotionDriven(NET_TAG& tag, const ControlBodies& bodies) {
    constexpr float kFullPositionGain = 0.25f;
    constexpr float kDamping = 0.8f;

    bodies.driver->SetUniversalBallMode(true);
    float positionGain = kFullPositionGain;
    MotionSync& sync = tag.motionSync;
    if (sync.syncFlag && bodies.motionElement->animationFrame >= sync.syncTime) {
        positionGain *= GetMotionProgress(bodies.motionElement);
        sync.syncTime = bodies.motionElement->animationFrame;
    }
    if (IsAnyOf(tag.motionState, {kKnockedDown, kDead})) positionGain = motionBlend_ = 0.0f;
    SetMotionGains(bodies, positionGain, kDamping, kDamping);
}

void RagdollTuning::EaseBlend(std::int32_t state, float dt) {
    constexpr float kRecoveryPerSecond = 1.5f;
    if (state != previousMotionState_)
        blendTarget_ = std::min(blendTarget_, BlendAfterChange(previousMotionState_, state));
    blendTarget_ = std::min(blendTarget_ + kRecoveryPerSecond * dt, 1.0f);
    motionBlend_ = blendTarget_;
}

void RagdollTuning::SetMotionGains(const ControlBodies& bodies, float positionGain, float velocityDamping,
                                   float spinDamping) const {
    if (!bodies.driver->IsMotionMode()) return FatalStop("ラグドールはスキンのモーションコントローラー有効化が必要");
    bodies.driver->SetGains({positionGain, velocityDamping, motionBlend_, spinDamping});
}
