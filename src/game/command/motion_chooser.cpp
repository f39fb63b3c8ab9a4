#include "game/command/motion_chooser.h"

#include <algorithm>
#include <utility>

namespace {

using namespace motion_state;

// Seconds.
constexpr float kJumpWait = 0.12f;
constexpr float kRollWait = 1.0f;
constexpr float kKickWait = 0.5f;
constexpr float kGrabWait = 0.5f;
constexpr float kAirTimeToJump = 0.2f;
constexpr float kAirTimeToWalk = 0.1f;

/// A walk is sent step by step for this long at a rate of 1, so that a tap moves the character only a little.
constexpr float kCutWalkSeconds = 14.4f / 33.0f;

// Motion progress.
constexpr float kActionMayEnd = 0.6f;
constexpr float kPullBegins = 0.8f;
constexpr float kMayGrabInJump = 0.3f;
constexpr float kMayGrabInCrouch = 0.8f;

bool IsWalking(std::int32_t state) {
    return IsAnyOf(state, {kWalk, kWalkHolding, kClimb, kClimbHolding});
}

std::int32_t IdleOf(const CharacterStatus& character) {
    return character.holding ? kIdleHolding : kIdle;
}

}  // namespace

void MotionChooser::PassTime(const CharacterStatus& character, float dt) {
    airTime_ = (character.onGround ? 0.0f : airTime_) + dt;
    if (IsAnyOf(character.motionState, {kKnockedDown, kDead, kStaggered})) {
        airTime_ = 0.0f;
        stock_ = Stock::None;
    }

    if (skip_) return;
    for (float* wait : {&jumpWait_, &actionWait_}) {
        if (*wait <= 0.0f) continue;
        *wait -= dt;
        skip_ = true;
    }
}

MotionChoice MotionChooser::Choose(const CommandKeys& keys, CharacterStatus character, float dt, float rate) {
    if (!std::exchange(skip_, false)) {
        choice_ = {};
        KeepMoving(keys, character, rate);
        PressButtons(keys, character);
        StartMoving(keys, character);
        UseStock(keys, character);
        Stop(keys, character);
        GrabOrThrow(keys, character);
    }
    return jumpWait_ > 0.0f ? MotionChoice{} : Commit(dt);
}

void MotionChooser::KeepMoving(const CommandKeys& keys, const CharacterStatus& character, float rate) {
    if (keys.Idle() && last_ == kGrabbing) choice_.motionState = kGrabbing;
    if (keys.moveBits == 0 || keys.otherKey) return;

    if (last_ == kRun && !character.holding) {
        choice_.motionState = kRun;
    } else if (IsAnyOf(last_, {kWalk, kWalkHolding})) {
        const bool gotUp = character.motionState == kGetUp && character.progress >= 1.0f;
        choice_ = {character.holding ? kWalkHolding : kWalk, timeInLast_ < kCutWalkSeconds / rate || gotUp};
    }
}

void MotionChooser::PressButtons(const CommandKeys& keys, CharacterStatus& character) {
    if (keys.jumpReleased && last_ == kCrouch) {
        choice_.motionState = kJump;
        jumpWait_ = kJumpWait;
    }

    const auto press = [&](std::int32_t motionState) {
        choice_.motionState = motionState;
        if (IsAnyOf(character.motionState, {kWalk, kRun})) stocked_ = character.motionState;
        stock_ = Stock::AwaitsActionEnd;
        character.progress = 0.0f;
    };
    if (keys.jumpPressed && airTime_ < kAirTimeToJump && !IsAnyOf(last_, {kCrouch, kJump})) press(kCrouch);
    if (keys.kickPressed) press(kKick);
    if (keys.rollPressed) press(kRoll);
    if (keys.cancelPressed) press(kNone);
}

void MotionChooser::StartMoving(const CommandKeys& keys, const CharacterStatus& character) {
    if (keys.movePressed && character.holding) choice_ = {kWalkHolding, true};
    if (character.holding || keys.otherKey) return;
    if (keys.movePressed) choice_ = {kWalk, true};
    if (keys.doubleTap) choice_.motionState = kRun;
}

void MotionChooser::UseStock(const CommandKeys& keys, const CharacterStatus& character) {
    const std::int32_t state = character.motionState;
    if (character.progress >= kActionMayEnd && IsAnyOf(state, {kNone, kKick, kRoll, kJump})) {
        stock_ = Stock::Ready;
        if (state != kJump || character.onGround) {
            if (keys.Idle()) {
                choice_.motionState = IdleOf(character);
            } else if (stocked_ != kNone) {
                choice_.motionState = stocked_;
            }
        }
    }

    // Back on the ground, an interrupted walk or run is taken up again even with every key let go; the stop that
    // follows it then ends it.
    if (character.onGround && stock_ == Stock::Ready && stocked_ != kNone) {
        choice_.motionState = stocked_;
        stock_ = Stock::None;
    }

    if (airTime_ > kAirTimeToWalk && IsAnyOf(choice_.motionState, {kWalk, kRun})) {
        stocked_ = std::exchange(choice_.motionState, kNone);
        stock_ = std::max(stock_, Stock::Ready);
    }
}

void MotionChooser::Stop(const CommandKeys& keys, const CharacterStatus& character) {
    const std::int32_t state = character.motionState;
    if (keys.Idle()) {
        if (IsWalking(last_) && IsWalking(state)) choice_.motionState = IdleOf(character);
        if (last_ == kRun && state == kRun) choice_.motionState = kIdle;
        if (IsAnyOf(state, {kIdle, kIdleHolding})) choice_.motionState = kNone;
    }
    if (state == kIdleHolding && last_ != kIdle && !character.holding) choice_.motionState = kIdle;
}

void MotionChooser::GrabOrThrow(const CommandKeys& keys, const CharacterStatus& character) {
    const std::int32_t state = character.motionState;
    const auto choose = [&](std::int32_t motionState) {
        if (last_ != motionState) choice_.motionState = motionState;
    };

    if (!character.holding) {
        const bool leaping = last_ == kCrouch || (state == kJump && character.progress < kMayGrabInJump) ||
                             (state == kCrouch && character.progress < kMayGrabInCrouch);
        if (state == kGrabStart) {
            if (character.progress > kPullBegins) choice_.motionState = kGrabbing;
        } else if (keys.grabPressed && !leaping) {
            choose(kGrabStart);
        }
    } else if (keys.grabPressed) {
        choose(state == kThrowStart                      ? kThrowRelease
               : IsAnyOf(state, {kGrabStart, kGrabbing}) ? kIdleHolding
                                                         : kThrowStart);
    }
}

MotionChoice MotionChooser::Commit(float dt) {
    const MotionChoice choice = std::exchange(choice_, {});
    switch (choice.motionState) {
        case kNone: return {};
        case kRoll: actionWait_ = kRollWait; break;
        case kKick: actionWait_ = kKickWait; break;
        case kGrabStart: actionWait_ = kGrabWait; break;
        default: break;
    }
    timeInLast_ = choice.motionState == last_ ? timeInLast_ + dt : 0.0f;
    last_ = choice.motionState;
    return choice;
}
