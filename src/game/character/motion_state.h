#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

/// What a character is doing. The numbers travel in commands, where any may arrive.
namespace motion_state {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kIdle = 1;
inline constexpr std::int32_t kIdleHolding = 2;
inline constexpr std::int32_t kWalk = 3;
inline constexpr std::int32_t kWalkHolding = 4;
inline constexpr std::int32_t kGrabStart = 5;
inline constexpr std::int32_t kGrabbing = 6;
inline constexpr std::int32_t kThrowStart = 7;
inline constexpr std::int32_t kThrowRelease = 8;
inline constexpr std::int32_t kAttack = 9;
inline constexpr std::int32_t kRun = 10;
inline constexpr std::int32_t kCrouch = 11;
inline constexpr std::int32_t kJump = 12;
inline constexpr std::int32_t kKnockedDown = 13;
inline constexpr std::int32_t kDead = 14;
inline constexpr std::int32_t kStaggered = 15;
inline constexpr std::int32_t kClimb = 16;
inline constexpr std::int32_t kClimbHolding = 17;
inline constexpr std::int32_t kKick = 18;
inline constexpr std::int32_t kRoll = 19;
inline constexpr std::int32_t kGetUp = 20;
inline constexpr std::int32_t kUndefined = 21;  ///< That of obstacles.
}  // namespace motion_state

/// The rows of `DataMng`'s part table that the game uses: each chooses a motion and how it is played.
namespace action_id {
inline constexpr std::int32_t kStand = 21;
inline constexpr std::int32_t kStandHolding = 23;
inline constexpr std::int32_t kWalk = 24;
inline constexpr std::int32_t kWalkHolding = 26;
inline constexpr std::int32_t kGrabStart = 28;
inline constexpr std::int32_t kGrabbing = 30;
inline constexpr std::int32_t kThrow = 32;
inline constexpr std::int32_t kHit = 33;
inline constexpr std::int32_t kRun = 34;
inline constexpr std::int32_t kClimb = 35;
inline constexpr std::int32_t kClimbHolding = 36;
inline constexpr std::int32_t kAttackRight = 37;
inline constexpr std::int32_t kAttackLeft = 38;
inline constexpr std::int32_t kKick = 39;
inline constexpr std::int32_t kRoll = 40;
inline constexpr std::int32_t kCrouch = 41;
inline constexpr std::int32_t kJump = 42;
inline constexpr std::int32_t kObstacle = 43;
}  // namespace action_id

inline bool IsAnyOf(std::int32_t state, std::initializer_list<std::int32_t> states) {
    return std::ranges::find(states, state) != states.end();
}

/// For traces; UTF-8.
std::string_view MotionStateName(std::int32_t state);

/// Whether the hands are busy: reaching for, holding or throwing something.
bool IsControlledState(std::int32_t state);
