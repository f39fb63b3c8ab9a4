#include "physics/game/com_param.h"

#include <algorithm>
#include <cmath>

#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "physics/scene/elements/placeable_element.h"

namespace {

/// Every command sets these, to zero where it gives no value.
constexpr std::uint32_t kAlwaysSet = param_bit::kTorque | param_bit::kMotionState | param_bit::kAction |
                                     param_bit::kBinding | param_bit::kGrabTries | param_bit::kRelease |
                                     param_bit::kReleaseAt;

/// The values that the mask selects, and the defaults of the others.
CommandValues Selected(std::uint32_t mask, const CommandValues& values) {
    using namespace command_bit;
    CommandValues selected;
    selected.exponent = 1.0f;
    const auto take = [&](std::uint32_t bit, auto CommandValues::*value) {
        if (mask & bit) selected.*value = values.*value;
    };
    take(kMotionState, &CommandValues::motionState);
    take(kAction, &CommandValues::action);
    take(kSpeed, &CommandValues::speed);
    take(kTurnRate, &CommandValues::turnRate);
    take(kSideSpeed, &CommandValues::sideSpeed);
    take(kExponent, &CommandValues::exponent);
    take(kGrabTarget, &CommandValues::grabTarget);
    take(kGrabTries, &CommandValues::grabTries);
    take(kRelease, &CommandValues::release);
    take(kReleaseAt, &CommandValues::releaseAt);
    take(kGrabHands, &CommandValues::grabHands);
    for (int axis = 0; axis < 3; ++axis) {
        if (mask & (kDirectionX << axis)) selected.direction[axis] = values.direction[axis];
    }
    return selected;
}

struct Steering {
    Vec3 movement;
    float yaw;
};

/// With d the angle from the facing to the direction, the movement is
/// (1 - |d| / pi)^exponent direction + sideSpeed facing, and the character turns by turnRate d.
Steering Steer(float bodyYaw, const CommandValues& values) {
    const Vec3& direction = values.direction;
    const float facing = OppositeAngleRad(bodyYaw);
    const float wanted = WrapAngleRad(det::Atan2(direction.x, direction.z));
    const float offCourse = direction == Vec3{} ? 0.0f : WrapAngleRad(wanted - facing);
    const float share = det::Pow(std::max(1.0f - std::abs(offCourse / kPi), 0.0f), values.exponent);
    return {.movement = {share * direction.x + values.sideSpeed * det::Sin(facing), direction.y,
                         share * direction.z + values.sideSpeed * det::Cos(facing)},
            .yaw = bodyYaw + values.turnRate * offCourse};
}

void SetMovement(DynamicParams& params, const Vec3& movement, float speed, bool atOnce) {
    using namespace param_bit;
    const bool vertical = movement.y != 0.0f;
    if (atOnce) {
        params.linVel = movement * speed;
        params.fieldMask |= vertical ? kLinVel : kLinVelX | kLinVelZ;
    } else {
        params.drive = movement * speed;
        params.fieldMask |= vertical ? kDrive : kDriveX | kDriveZ;
    }
}

}  // namespace

DynamicParams ComParam_Build(const PlaceableElement* facing, std::uint32_t mask, const CommandValues& values) {
    const CommandValues selected = Selected(mask, values);
    DynamicParams params;
    params.fieldMask = kAlwaysSet;

    Vec3 movement = selected.direction;
    if (facing) {
        const Steering steering = Steer(MatrixYawAngle(facing->GetRotationPhys()), selected);
        const float yaw = mask & command_bit::kYaw ? OppositeAngleRad(values.yaw) : steering.yaw;
        MatrixTranspose3(Mat4::RotationY(yaw), params.motionRot);
        params.fieldMask |= param_bit::kMotionRot;
        movement = steering.movement;
    }
    SetMovement(params, movement, selected.speed, mask & command_bit::kSetVelocity);

    params.motionState = selected.motionState;
    params.action = selected.action;
    params.binding.target = selected.grabTarget;
    params.binding.hands = static_cast<std::uint8_t>(selected.grabHands);
    params.grabTries = selected.grabTries;
    params.release = static_cast<std::uint8_t>(selected.release);
    params.releaseAt = selected.releaseAt;
    return params;
}
