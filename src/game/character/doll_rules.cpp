#include "game/character/doll_rules.h"

#include <algorithm>

#include "game/character/control_bodies.h"
#include "physics/game/data_mng.h"
#include "physics/game/game_listener.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"

namespace {

using namespace motion_state;

constexpr float kAirSeconds = 0.5f;
constexpr float kClimbSeconds = 1.0f;

constexpr float kLeastHit = 2.5f;
constexpr float kLightStunSeconds = 0.1f;
constexpr float kHeavyStunSeconds = 1.5f;

struct Toughness {
    float heavyHit;  ///< From this size on a hit knocks the doll down.
    float recoil;    ///< The share of the impact that drives it away.
};
constexpr Toughness kPlayerToughness{5.0f, 1.0f};
constexpr Toughness kMonsterToughness{20.0f, 0.5f};

float SpeedShareWhileHolding(float mass) {
    if (mass >= 6.0f) return 0.3f;
    if (mass >= 3.0f) return 0.4f;
    if (mass >= 2.0f) return 0.5f;
    return mass > 1.0f ? 0.7f : 0.8f;
}

/// The whole part of the impact's size, kept within what an integer holds.
std::int32_t Damage(const Vec3& impact) {
    constexpr float kMaxDamage = 1e6f;
    return static_cast<std::int32_t>(std::min(Length(impact), kMaxDamage));
}

}  // namespace

DollRules::Result DollRules::Run(float progress, const Harmless& harmless) {
    KeepWalkLevelInTheAir();
    SlowDownWhileHolding();

    if (tag_.dead) return Result::Dropped;
    if (objectRecord_.life < 1) {
        // At once: the stun of the killing hit is still running, and would drop the fall.
        Die();
        return Result::Changed;
    }
    if (tag_.hitStunTimer > 0.0f) {
        tag_.hitStunTimer -= dt_;
        return Result::Dropped;
    }

    bool changed = TakeHit(harmless);
    changed |= ClimbStep();
    changed |= GetUp();

    if (tag_.motionState == kGetUp && progress >= 1.0f) {
        Enter(kIdle, action_id::kStand);
        return Result::Changed;
    }
    if (tag_.motionState == kGetUp && AsksFor(kWalk)) return Result::Dropped;
    return changed ? Result::Changed : Result::AsAsked;
}

void DollRules::KeepWalkLevelInTheAir() {
    if (tag_.airTimer <= 0.0f && !tag_.onGround && IsWalking()) tag_.airTimer = kAirSeconds;
    if (tag_.airTimer > 0.0f && AsksToWalk()) {
        tag_.airTimer -= dt_;
        output_.fieldMask &= ~(param_bit::kLinVelY | param_bit::kDriveY);
    }
}

void DollRules::SlowDownWhileHolding() {
    const BindingRecord& binding = objectRecord_.binding;
    if (!HasNetworkInput() || binding.target.id == 0) return;
    output_.linVel *= SpeedShareWhileHolding(binding.heldMass);
    output_.drive *= SpeedShareWhileHolding(binding.heldMass);
}

void DollRules::Die() {
    tag_.dead = true;
    output_ = {};
    output_.fieldMask = param_bit::kLife;
    Restart(kDead, action_id::kStand);
}

bool DollRules::TakeHit(const Harmless& harmless) {
    const ZynEnvironment& world = bodies_.main.Owner()->Environment();
    const auto hit = std::ranges::find_if(tag_.hits, [&](const HIT_INFO& candidate) {
        return candidate.age == 0.0f && candidate.key != tag_.currentParams.binding.target &&
               candidate.key != harmless.grabTarget && candidate.key != harmless.released &&
               ImpactAtNormalRate(candidate.impact, world) >= kLeastHit;
    });
    if (hit == tag_.hits.end()) return false;

    const Toughness& toughness = tag_.modelKind == model_kind::kMonster ? kMonsterToughness : kPlayerToughness;
    const bool light = ImpactAtNormalRate(hit->impact, world) < toughness.heavyHit;
    tag_.hitStunTimer = light ? kLightStunSeconds : kHeavyStunSeconds;

    output_ = {};
    output_.fieldMask = param_bit::kLife | param_bit::kDrive | param_bit::kRelease;
    output_.life = objectRecord_.life - Damage(hit->impact);
    output_.drive = hit->impact * toughness.recoil;
    output_.release = 1;
    Restart(light ? kStaggered : kKnockedDown, action_id::kHit);
    return true;
}

/// The last sensor decides.
bool DollRules::IsAtStep() const {
    bool atStep = false;
    for (const DataRow& row : GetDataMng().Rows(tag_.modelKind, TableKind::Actuators)) {
        const PhysObject* const member = FindElementRecord(bodies_.object, row.elementKey);
        PhysObject* const sensor = FindElementRecord(bodies_.object, row.sensorKey);
        if (member && member->HasBody() && sensor) {
            atStep = TestSensorOverlap(tag_.key, sensor, *member->record, *member->Body());
        }
    }
    return atStep;
}

bool DollRules::ClimbStep() {
    if (IsAtStep() && tag_.landTimer <= 0.0f && IsWalking()) tag_.landTimer = kClimbSeconds;
    if (tag_.landTimer <= 0.0f) return false;

    tag_.landTimer -= dt_;
    if (!HasNetworkInput()) return false;
    if (!AsksToWalk()) {
        tag_.landTimer = 0.0f;
        return false;
    }
    if (!tag_.onGround) tag_.landTimer = kClimbSeconds;
    AsksFor(kWalk) ? Enter(kClimb, action_id::kClimb) : Enter(kClimbHolding, action_id::kClimbHolding);
    return true;
}

bool DollRules::GetUp() {
    if (tag_.hitStunTimer > 0.0f || tag_.motionState != kKnockedDown || !AsksFor(kWalk)) return false;
    Enter(kGetUp, action_id::kRoll);
    return true;
}

bool DollRules::AsksFor(std::int32_t state) const {
    return HasNetworkInput() && input_.Has(param_bit::kMotionState) && input_.motionState == state;
}

bool DollRules::IsWalking() const {
    return IsAnyOf(tag_.motionState, {kWalk, kWalkHolding});
}

void DollRules::Enter(std::int32_t state, std::int32_t action) {
    output_.fieldMask |= param_bit::kMotionState | param_bit::kAction;
    output_.motionState = state;
    output_.action = action;
}

void DollRules::Restart(std::int32_t state, std::int32_t action) {
    Enter(state, action);
    output_.fieldMask |= param_bit::kMotionTime;
    output_.motionTime = 0.0f;
}
