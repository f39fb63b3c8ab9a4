#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/util/math.h"
#include "game/messages/object_key.h"

/// The bits of `DynamicParams::fieldMask`. A vector has one bit for each axis, x lowest.
namespace param_bit {
inline constexpr std::uint32_t kLinVelX = 1 << 0;
inline constexpr std::uint32_t kLinVelY = 1 << 1;
inline constexpr std::uint32_t kLinVelZ = 1 << 2;
inline constexpr std::uint32_t kAngVelX = 1 << 3;
inline constexpr std::uint32_t kAngVelY = 1 << 4;
inline constexpr std::uint32_t kAngVelZ = 1 << 5;
inline constexpr std::uint32_t kDriveX = 1 << 6;
inline constexpr std::uint32_t kDriveY = 1 << 7;
inline constexpr std::uint32_t kDriveZ = 1 << 8;
inline constexpr std::uint32_t kTorqueX = 1 << 9;
inline constexpr std::uint32_t kTorqueY = 1 << 10;
inline constexpr std::uint32_t kTorqueZ = 1 << 11;
inline constexpr std::uint32_t kMotionRot = 1 << 12;
inline constexpr std::uint32_t kMotionState = 1 << 13;
inline constexpr std::uint32_t kAction = 1 << 14;
inline constexpr std::uint32_t kMotionTime = 1 << 15;
inline constexpr std::uint32_t kBinding = 1 << 16;
inline constexpr std::uint32_t kGrabTries = 1 << 17;
inline constexpr std::uint32_t kRelease = 1 << 18;
inline constexpr std::uint32_t kReleaseAt = 1 << 19;
inline constexpr std::uint32_t kFrozen = 1 << 20;
inline constexpr std::uint32_t kPosition = 1 << 21;
inline constexpr std::uint32_t kRotation = 1 << 22;
inline constexpr std::uint32_t kLife = 1 << 23;
inline constexpr std::uint32_t kScale = 1 << 24;
inline constexpr std::uint32_t kMass = 1 << 25;
inline constexpr std::uint32_t kRecordWord = 1 << 26;
inline constexpr std::uint32_t kDeleteTimer = 1 << 27;

inline constexpr std::uint32_t kLinVel = kLinVelX | kLinVelY | kLinVelZ;
inline constexpr std::uint32_t kAngVel = kAngVelX | kAngVelY | kAngVelZ;
inline constexpr std::uint32_t kDrive = kDriveX | kDriveY | kDriveZ;
inline constexpr std::uint32_t kTorque = kTorqueX | kTorqueY | kTorqueZ;
inline constexpr std::uint32_t kAll = 0xFFFFFFFF;
}  // namespace param_bit

/// What a character holds, or asks to grab. A target id of 0 means nothing.
struct BindingRecord {
    std::uint8_t hands = 0;  ///< One bit for each hand.
    std::array<std::uint8_t, 3> reserved{};
    ObjectKey target;
    float heldMass = 0.0f;
    std::array<Vec3, 2> points{};                ///< For each contact.
    std::array<std::uint32_t, 2> elementKeys{};  ///< The grabbing element of each contact.
};

/// The state of one object, or a change to it: the field mask says which fields are meant.
///
/// Vectors are in world axes, y down. One message carries the record exactly as it is stored, so its layout is part
/// of the wire format.
struct DynamicParams {
    float deleteTimer = 0.0f;  ///< Seconds until the object is deleted; 0 for never.
    std::uint32_t fieldMask = 0;
    std::array<std::uint32_t, 4> unused{};
    std::uint8_t frozen = 0;
    std::array<std::uint8_t, 3> frozenPadding{};

    // The main body's two pose copies.
    Vec3 posA;
    Vec3 posB;
    Mat3 rotA{};
    Mat3 rotB{};

    Vec3 linVel;
    Vec3 angVel;  ///< Applied as an increment.
    Vec3 drive;   ///< Applied as a velocity to push towards; in a snapshot, the accumulated force.
    Vec3 torque;
    float scale = 0.0f;
    float mass = 0.0f;
    std::int32_t recordWord = 0;  ///< Selects the look of the object's materials.

    std::int32_t motionState = 0;
    std::int32_t action = 0;
    float motionTime = 0.0f;  ///< To be set.

    // Only in snapshots: where the motion stands.
    float currentMotionTime = 0.0f;
    std::int32_t motionIndex = 0;
    float motionLength = 0.0f;

    Mat3 motionRot{};
    std::int32_t grabTries = 0;
    BindingRecord binding;
    std::uint8_t release = 0;
    std::array<std::uint8_t, 3> releasePadding{};
    float releaseAt = 0.0f;  ///< The motion progress at which to let go.
    std::int32_t life = 0;

    bool Has(std::uint32_t bits) const { return (fieldMask & bits) != 0; }
};
static_assert(sizeof(DynamicParams) == 308);
static_assert(offsetof(DynamicParams, linVel) == 124 && offsetof(DynamicParams, binding) == 248);
