#include "game/npc/ai_obj.h"

#include <algorithm>

#include "core/util/geometry.h"
#include "core/util/random.h"
#include "game/command/set_command_impl.h"
#include "game/npc/perception.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/step_time.h"
#include "physics/game/object_operations.h"

namespace {

constexpr Gait kPursuitGait{.speed = 1.5f, .turnRate = 0.14f, .sideSpeed = 0.0f, .exponent = 2.0f};
constexpr Gait kWanderGait{.speed = 1.5f, .turnRate = 0.14f, .sideSpeed = 0.65f, .exponent = 2.0f};
constexpr Gait kWalkGait{.speed = 1.5f, .turnRate = 0.14f, .sideSpeed = 0.325f, .exponent = 8.0f};
constexpr Gait kRunGait{.speed = 1.0f, .turnRate = 0.1f, .sideSpeed = 2.0f, .exponent = 2.0f};
constexpr Gait kJumpGait{.speed = 1.5f, .turnRate = 0.1f, .sideSpeed = 0.0f, .exponent = 2.0f};

// Distances on the ground.
constexpr float kAttackRange = 2.0f;
constexpr float kChaseRange = 5.0f;
constexpr float kGrabRange = 2.8f;
constexpr float kThrowRange = 6.0f;
constexpr float kArrivalRange = 0.4f;
constexpr float kWanderStart = 40.0f;
constexpr float kWanderLimit = 24.0f;

// Seconds.
constexpr float kRest = 1.0f;
constexpr float kRestAfterStagger = 2.0f / 3.0f;
constexpr float kRestWithoutMode = 1.0f / 6.0f;
constexpr float kAttackTimeOut = 4.0f;
constexpr int kWanderPeriod = 10;
constexpr int kWanderRestsAt = 8;

// Thinks.
constexpr int kCarryDelay = 10;
constexpr int kStaggerThinks = 20;
constexpr int kLieThinks = 120;
constexpr int kThrowThinks = 120;
constexpr int kGrabThinks = 150;
constexpr int kFacingThinks = 180;

// How exactly a target must be faced: close by, and at the edge of the range.
constexpr float kNearTolerance = 10.0f * kPi / 180.0f;
constexpr float kFarTolerance = 3.0f * kPi / 180.0f;
constexpr float kTurnTolerance = 0.3f;

constexpr int kRightHandPercent = 80;

// The motion progress at which whatever is held is dropped.
constexpr float kDropInRoll = 0.4f;
constexpr float kDropInKick = 0.5f;

const DynamicParams& Snapshot(const CNetTag& tag) {
    return tag.record.currentParams;
}

const Vec3& PositionOf(const CNetTag& tag) {
    return GetPositionByMode(Snapshot(tag));
}

float ProgressOf(const CNetTag& tag) {
    const DynamicParams& now = Snapshot(tag);
    return now.motionLength > 0.0f ? now.currentMotionTime / now.motionLength : 0.0f;
}

bool HasFinished(const CNetTag& tag, std::int32_t motionState) {
    return Snapshot(tag).motionState == motionState && ProgressOf(tag) >= 1.0f;
}

/// One unit either way or none, by two bits of a draw, and back towards the middle from too far out.
float Stray(float coordinate, int bits) {
    coordinate += static_cast<float>((bits & 1) - (bits >> 1 & 1));
    return std::abs(coordinate) > kWanderLimit ? coordinate / 2.0f : coordinate;
}

}  // namespace

void AIObj::Think(bool due, float dt) {
    clock_ += dt;
    CNetTag* own = FindNetTag(ownKey_);
    SetCommandImpl* orders = FindOrderSender();
    if (own == nullptr || orders == nullptr) return;
    if (own->record.snapshotValid && Snapshot(*own).life <= 0) return;

    if (mode_ != ThinkMode::Choose) NoticeBlows(*own);
    if (mode_ == ThinkMode::Choose) ChooseMode(*own);

    Turn turn{*own, *orders, due, dt};
    Move(turn);
    Act(turn);
    timer_ = std::max(timer_ - dt, 0.0f);
    ConfirmTarget();
}

void AIObj::NoticeBlows(const CNetTag& own) {
    const std::int32_t state = own.record.motionState;
    if (state == motion_state::kDead) mode_ = ThinkMode::Choose;
    if (lieCount_ != 0) return;
    if (state == motion_state::kKnockedDown) mode_ = ThinkMode::Lie;
    if (state == motion_state::kStaggered) mode_ = ThinkMode::Stagger;
}

void AIObj::ChooseMode(const CNetTag& own) {
    if (own.record.IsHolding()) {
        mode_ = ThinkMode::CarryToPartner;
        grabCount_ = 0;
        pursuitDelay_ = kCarryDelay;
    } else {
        mode_ = Select_AiActionMode(own.record.modelKind, DrawOfThisStep());
        if (!IsAiActionModeAllowed(mode_, own.record.modelKind)) RestFor(kRestWithoutMode);
    }
    ChooseTarget(mode_, own);
}

void AIObj::ChooseTarget(ThinkMode mode, const CNetTag& own) {
    if (const std::optional<ObjectKey> target = FindTarget(mode, own, known_)) targetKey_ = confirmedKey_ = *target;
}

void AIObj::ConfirmTarget() {
    if (targetKey_.id == 0) return;
    if (FindNetTag(targetKey_) != nullptr) {
        confirmedKey_ = targetKey_;
    } else {
        targetKey_ = {};
    }
}

void AIObj::RestFor(float seconds) {
    mode_ = ThinkMode::Rest;
    restTime_ = seconds;
}

bool AIObj::IsFacingTarget(const CNetTag& own, const CNetTag& target, float range) {
    aimAngle_ = HeadingOf(PositionOf(target) - PositionOf(own));
    const float shareOfRange = GroundDistance(PositionOf(own), PositionOf(target)) / range;
    const float tolerance = kNearTolerance - shareOfRange * (kNearTolerance - kFarTolerance);

    const bool outOfPatience = ++facingCount_ > kFacingThinks;
    if (!outOfPatience && std::abs(TurnTowards(aimAngle_, Snapshot(own).rotA)) >= tolerance) return false;
    facingCount_ = 0;
    return true;
}

void AIObj::Move(Turn& turn) {
    switch (mode_) {
        case ThinkMode::Approach:
        case ThinkMode::Chase:
        case ThinkMode::FetchBall:
        case ThinkMode::CarryToPartner: return Pursue(turn);
        case ThinkMode::Wander: return Wander(turn);
        case ThinkMode::GoToPoint: return GoToPoint(turn);
        case ThinkMode::Turn: return TurnToDirection(turn);
        case ThinkMode::Lie: return StayDown(kLieThinks, kRest);
        case ThinkMode::Stagger: return StayDown(kStaggerThinks, kRestAfterStagger);
        default: return;
    }
}

void AIObj::Order(Turn& turn, const MoveOrder& order) const {
    if (std::exchange(turn.due, false)) turn.orders.SendMoveOrder(ownKey_, order);
}

void AIObj::Pursue(Turn& turn) {
    if (targetKey_.id == 0) {
        const float start = static_cast<float>(DrawOfThisStep()) * kWanderStart / (kRandMax + 1);
        targetPoint_ = {start, 0.0f, start};
        mode_ = ThinkMode::Wander;
        return;
    }
    const CNetTag* target = FindNetTag(targetKey_);
    const CNetTag* confirmed = FindNetTag(confirmedKey_);
    if (target == nullptr || confirmed == nullptr) return;

    const Aim aim = AimPoint(PositionOf(*target), PositionOf(*confirmed), PositionOf(turn.own));
    targetPoint_ = aim.point;
    const std::int32_t walk = mode_ == ThinkMode::CarryToPartner ? motion_state::kWalkHolding : motion_state::kWalk;
    MoveOrder order{.motionState = walk, .gait = kPursuitGait, .target = targetPoint_};

    if (pursuitDelay_ > 0) {
        --pursuitDelay_;
        return Order(turn, order);
    }
    const float distance = GroundDistance(PositionOf(turn.own), aim.meets ? aim.point : PositionOf(*target));
    const Pursuit pursuit = JudgeDistance(turn.own, *target, distance);
    if (pursuit == Pursuit::TurnOnTheSpot) {
        order.gait.speed = 0.0f;
        order.target.reset();
        order.yaw = aimAngle_;
    }
    if (pursuit != Pursuit::Arrived) Order(turn, order);
}

AIObj::Pursuit AIObj::JudgeDistance(const CNetTag& own, const CNetTag& target, float distance) {
    const auto arrive = [&](ThinkMode next) {
        mode_ = next;
        return Pursuit::Arrived;
    };
    const auto faceThen = [&](ThinkMode next, float range) {
        if (distance >= range) return Pursuit::WalkOn;
        return IsFacingTarget(own, target, range) ? arrive(next) : Pursuit::TurnOnTheSpot;
    };

    const bool holding = own.record.IsHolding();
    switch (mode_) {
        case ThinkMode::Approach: return faceThen(ThinkMode::StartAttack, kAttackRange);
        case ThinkMode::FetchBall:
            if (holding) return arrive(ThinkMode::StartThrow);
            return distance < kGrabRange ? arrive(ThinkMode::Grab) : Pursuit::WalkOn;
        case ThinkMode::CarryToPartner:
            if (holding) return faceThen(ThinkMode::StartThrow, kThrowRange);
            RestFor(kRest);
            return Pursuit::WalkOn;
        default:
            if (distance < kChaseRange) RestFor(kRest);
            return Pursuit::WalkOn;
    }
}

void AIObj::Wander(Turn& turn) {
    if (static_cast<int>(clock_) % kWanderPeriod == kWanderRestsAt) return RestFor(kRest);
    if (!turn.due) return;
    const int draw = DrawOfThisStep();
    targetPoint_.x = Stray(targetPoint_.x, draw);
    targetPoint_.z = Stray(targetPoint_.z, draw >> 2);
    Order(turn, {.motionState = motion_state::kWalk, .gait = kWanderGait, .target = targetPoint_});
}

void AIObj::GoToPoint(Turn& turn) {
    if (!turn.due) return;
    Order(turn, {.motionState = runFlag_ ? motion_state::kRun : motion_state::kWalk,
                 .gait = runFlag_ ? kRunGait : kWalkGait,
                 .target = targetPoint_});
    if (GroundDistance(Snapshot(turn.own).posA, targetPoint_) < kArrivalRange) mode_ = ThinkMode::Choose;
}

void AIObj::TurnToDirection(Turn& turn) {
    if (!turn.due) return;
    const float heading = HeadingOf(targetPoint_);
    if (std::abs(TurnTowards(heading, Snapshot(turn.own).rotB)) < kTurnTolerance) {
        mode_ = ThinkMode::Choose;
    } else {
        Order(turn, {.motionState = motion_state::kWalk, .yaw = heading});
    }
}

void AIObj::StayDown(int thinks, float restSeconds) {
    if (lieCount_++ <= thinks) return;
    lieCount_ = 0;
    RestFor(restSeconds);
}

void AIObj::Act(const Turn& turn) {
    switch (mode_) {
        case ThinkMode::AwaitAttack:
            if (IsTimerExpired() || HasFinished(turn.own, motion_state::kAttack)) RestFor(kRest);
            break;
        case ThinkMode::AwaitRoll:
            if (HasFinished(turn.own, motion_state::kRoll)) mode_ = ThinkMode::Choose;
            break;
        case ThinkMode::AwaitKick:
            if (HasFinished(turn.own, motion_state::kKick)) mode_ = ThinkMode::Choose;
            break;
        case ThinkMode::StartScript0: StartScript(0); break;
        case ThinkMode::StartScript1: StartScript(1); break;
        case ThinkMode::StartScript2: StartScript(2); break;
        default:
            if (turn.due) ActWhenDue(turn);
    }
}

void AIObj::ActWhenDue(const Turn& turn) {
    switch (mode_) {
        case ThinkMode::Grab: return Grab(turn);
        case ThinkMode::AwaitRelease: return AwaitRelease(turn);
        case ThinkMode::StartAttack: return StartAttack(turn);
        case ThinkMode::Rest: return Rest(turn);
        case ThinkMode::StartThrow:
            turn.orders.SendAiMode(AiMode::Throw, turn.own, motion_state::kThrowStart);
            throwCount_ = 0;
            mode_ = ThinkMode::AwaitRelease;
            return;
        case ThinkMode::StartJump:
            turn.orders.SendActionCommand(
                turn.own, {motion_state::kJump, action_id::kHit, {targetPoint_.x, 0.0f, targetPoint_.z}, kJumpGait});
            mode_ = ThinkMode::AwaitJump;
            return;
        case ThinkMode::AwaitJump:
            if (HasFinished(turn.own, motion_state::kJump)) mode_ = ThinkMode::Choose;
            return;
        case ThinkMode::StartRoll:
            turn.orders.SendDirectedAction(turn.own, motion_state::kRoll, action_id::kRoll, kDropInRoll);
            mode_ = ThinkMode::AwaitRoll;
            return;
        case ThinkMode::StartKick:
            turn.orders.SendDirectedAction(turn.own, motion_state::kKick, action_id::kKick, kDropInKick);
            mode_ = ThinkMode::AwaitKick;
            return;
        default: return;
    }
}

void AIObj::Grab(const Turn& turn) {
    if (++grabCount_ >= kGrabThinks) {
        grabCount_ = 0;
        RestFor(kRest);
    } else if (turn.own.record.IsHolding()) {
        RestFor(0.0f);
    } else {
        turn.orders.SendAiMode(AiMode::GrabNearest, turn.own, motion_state::kGrabbing);
    }
}

void AIObj::AwaitRelease(const Turn& turn) {
    if (Snapshot(turn.own).motionState != motion_state::kThrowStart) {
        if (throwCount_++ <= kThrowThinks) return;
        throwCount_ = 0;
        RestFor(kRest);
    } else if (ProgressOf(turn.own) > turn.orders.throwPower) {
        turn.orders.SendAiMode(AiMode::ThrowNow, turn.own, motion_state::kThrowRelease);
        RestFor(kRest);
    }
}

void AIObj::StartAttack(const Turn& turn) {
    const bool rightHand = DrawOfThisStep() * 100 / (kRandMax + 1) < kRightHandPercent;
    turn.orders.SendStop(turn.own, motion_state::kAttack, rightHand ? action_id::kAttackRight : action_id::kAttackLeft);
    timer_ = kAttackTimeOut;
    mode_ = ThinkMode::AwaitAttack;
}

void AIObj::Rest(const Turn& turn) {
    if (restTime_ > 0.0f) {
        const std::int32_t state = Snapshot(turn.own).motionState;
        if (state != motion_state::kIdle && state != motion_state::kIdleHolding) turn.orders.SendIdle(ownKey_);
        restTime_ = std::max(restTime_ - turn.dt, 0.0f);
    }
    if (restTime_ <= 0.0f) mode_ = ThinkMode::Choose;
}
