#pragma once

#include <cstdint>
#include <cstring>

#include "core/util/math.h"
#include "game/messages/object_key.h"

/// The bits of a command's mask: which of its values are meant.
namespace command_bit {
inline constexpr std::uint32_t kRepeat = 1 << 0;
inline constexpr std::uint32_t kMotionState = 1 << 1;
inline constexpr std::uint32_t kAction = 1 << 2;
/// Selects no value: the movement sets the velocity at once instead of driving towards it.
inline constexpr std::uint32_t kSetVelocity = 1 << 3;
inline constexpr std::uint32_t kDirectionX = 1 << 4;
inline constexpr std::uint32_t kDirectionY = 1 << 5;
inline constexpr std::uint32_t kDirectionZ = 1 << 6;
inline constexpr std::uint32_t kYaw = 1 << 7;
inline constexpr std::uint32_t kSpeed = 1 << 8;
inline constexpr std::uint32_t kTurnRate = 1 << 9;
inline constexpr std::uint32_t kSideSpeed = 1 << 10;
inline constexpr std::uint32_t kExponent = 1 << 11;
inline constexpr std::uint32_t kGrabTarget = 1 << 12;
inline constexpr std::uint32_t kGrabTries = 1 << 13;
inline constexpr std::uint32_t kRelease = 1 << 14;
inline constexpr std::uint32_t kReleaseAt = 1 << 15;
inline constexpr std::uint32_t kGrabHands = 1 << 16;

inline constexpr std::uint32_t kDirection = kDirectionX | kDirectionY | kDirectionZ;
}  // namespace command_bit

/// The 17 words behind a command's mask.
struct CommandValues {
    static constexpr std::uint32_t kRepeatForever = 0xFFFF;

    std::uint32_t repeat = 0;  ///< Further steps on which the command acts. Only the low 16 bits travel.
    std::int32_t motionState = 0;
    std::int32_t action = 0;
    Vec3 direction;          ///< Of the movement, in world axes.
    float yaw = 0.0f;        ///< A facing given directly, in radians.
    float speed = 0.0f;      ///< Scales the movement.
    float turnRate = 0.0f;   ///< The share of the way to the direction by which the facing turns in one step.
    float sideSpeed = 0.0f;  ///< Movement along the present facing.
    float exponent = 0.0f;   ///< How sharply the movement falls off while facing away from the direction.
    ObjectKey grabTarget;
    std::int32_t grabTries = 0;
    std::uint32_t release = 0;    ///< Let go of the held object. Only the low byte travels.
    float releaseAt = 0.0f;       ///< The motion progress at which to let go.
    std::uint32_t grabHands = 0;  ///< Mask of the hands that must touch. Only the low byte travels.
};

/// An order to one object. It has no padding and starts as all zeros, so commands can be compared word by word.
struct ZYN_COMMAND {
    ObjectKey key;
    std::uint32_t mask = 0;
    CommandValues values;

    bool Has(std::uint32_t bits) const { return (mask & bits) != 0; }

    /// Bit for bit: -0 differs from 0.
    bool operator==(const ZYN_COMMAND& other) const { return std::memcmp(this, &other, sizeof(other)) == 0; }

    /// Only the values that the mask selects travel.
    static void fields(auto& self, auto& io) {
        using namespace command_bit;
        auto& v = self.values;
        io(self.key, self.mask);
        if (self.Has(kRepeat)) io.low16(v.repeat);
        if (self.Has(kMotionState)) io(v.motionState);
        if (self.Has(kAction)) io(v.action);
        if (self.Has(kDirectionX)) io(v.direction.x);
        if (self.Has(kDirectionY)) io(v.direction.y);
        if (self.Has(kDirectionZ)) io(v.direction.z);
        if (self.Has(kYaw)) io(v.yaw);
        if (self.Has(kSpeed)) io(v.speed);
        if (self.Has(kTurnRate)) io(v.turnRate);
        if (self.Has(kSideSpeed)) io(v.sideSpeed);
        if (self.Has(kExponent)) io(v.exponent);
        if (self.Has(kGrabTarget)) io(v.grabTarget);
        if (self.Has(kGrabTries)) io(v.grabTries);
        if (self.Has(kRelease)) io.low8(v.release);
        if (self.Has(kReleaseAt)) io(v.releaseAt);
        if (self.Has(kGrabHands)) io.low8(v.grabHands);
    }
};
static_assert(sizeof(ZYN_COMMAND) == 80);
