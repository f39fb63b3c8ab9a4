#include "game/command/set_command_impl.h"

#include "core/util/debug.h"
#include "core/util/geometry.h"
#include "game/command/ball_commands.h"
#include "game/messages/game_messages.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "physics/game/object_operations.h"

namespace {

using namespace command_bit;

constexpr float kDirectionQuantum = 16.0f;

// The cylinder in front of the hands in which a ball can be drawn in.
constexpr float kGrabReach = 8.0f;
constexpr float kGrabRadius = 1.5f;
constexpr std::uint32_t kBothHands = 3;

ZYN_COMMAND MotionCommand(ObjectKey key, std::int32_t motionState, std::int32_t action) {
    return {.key = key, .mask = kMotionState | kAction, .values = {.motionState = motionState, .action = action}};
}

void AddRepeat(ZYN_COMMAND& command) {
    command.mask |= kRepeat;
    command.values.repeat = CommandValues::kRepeatForever;
}

void AddGait(ZYN_COMMAND& command, const Gait& gait) {
    command.mask |= kSpeed | kTurnRate | kSideSpeed | kExponent;
    command.values.speed = gait.speed;
    command.values.turnRate = gait.turnRate;
    command.values.sideSpeed = gait.sideSpeed;
    command.values.exponent = gait.exponent;
}

void AddRelease(ZYN_COMMAND& command, float progress) {
    command.mask |= kRelease | kReleaseAt;
    command.values.release = 1;
    command.values.releaseAt = progress;
}

void AddGrab(ZYN_COMMAND& command, ObjectKey ball) {
    AddRepeat(command);
    command.mask |= kGrabTarget | kGrabTries | kGrabHands;
    command.values.grabTarget = ball;
    command.values.grabTries = 1;
    command.values.grabHands = kBothHands;
}

bool RefuseWhileHolding() {
    DebugTrace("既に玉を持っているなら、吸収不可");
    return false;
}

bool RefuseEmptyHanded() {
    DebugTrace("玉を持っていなければ、射出不可");
    return false;
}

const CNetTag* FindCharacter(ObjectKey key) {
    if (key.kind != ID_KEY_DOLL) {
        FatalStop("非対応");
        return nullptr;
    }
    return FindNetTag(key);
}

const CNetTag* FindBallInReach(const CNetTag& character) {
    const NetTagMng* tags = FindNetTagMng();
    if (tags == nullptr) return nullptr;
    const Vec3 hands = GetHandsPosition(character);
    const Vec3 end = hands + FacingVectorY(GetRotationByMode(character.record.currentParams), kGrabReach);

    const CNetTag* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const CNetTag* ball : tags->Tags(ID_KEY_OBSTACLE)) {
        const Vec3& position = GetPositionByMode(ball->record.currentParams);
        if (!ball->record.catchable || !PointInSegmentCylinder(hands, end, kGrabRadius, position)) continue;
        const float distance = Length(position - hands);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = ball;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<std::int32_t> MoveActionOf(std::int32_t motionState) {
    switch (motionState) {
        case motion_state::kWalk:
        case motion_state::kWalkHolding: return action_id::kWalk;
        case motion_state::kRun: return action_id::kRun;
        case motion_state::kClimb: return action_id::kClimb;
        case motion_state::kJump: return action_id::kHit;  // An NPC's jump shares the motion of a hit.
        default: FatalStop("未対応の移動命令です"); return std::nullopt;
    }
}

}  // namespace

void SetCommandImpl::Send(ZYN_COMMAND command) {
    if (!Filter(command, kDirectionQuantum)) return;
    if (CWorldMngClient* world = FindClientWorld()) world->Request(parser_ZYN_COMMAND::kId, command);
}

void SetCommandImpl::SendMotion(ObjectKey character, std::int32_t motionState, std::int32_t action) {
    Send(MotionCommand(character, motionState, action));
}

void SetCommandImpl::SendIdle(ObjectKey character) {
    const CNetTag* tag = FindCharacter(character);
    if (tag == nullptr) return;
    if (tag->record.IsHolding()) {
        SendMotion(character, motion_state::kIdleHolding, action_id::kStandHolding);
    } else {
        SendMotion(character, motion_state::kIdle, action_id::kStand);
    }
}

void SetCommandImpl::SendActionCommand(const CNetTag& character, const ActionCommand& action) {
    ZYN_COMMAND command = MotionCommand(character.Key(), action.motionState, action.action);
    command.mask |= kDirection;
    command.values.direction = action.direction;
    AddGait(command, action.gait);
    if (action.repeat) AddRepeat(command);
    if (action.setVelocity) command.mask |= kSetVelocity;
    if (action.releaseAt) AddRelease(command, *action.releaseAt);
    Send(command);
}

void SetCommandImpl::SendDirectedAction(const CNetTag& character, std::int32_t motionState, std::int32_t action,
                                        std::optional<float> releaseAt, std::optional<Vec3> direction) {
    ZYN_COMMAND command = MotionCommand(character.Key(), motionState, action);
    if (direction) {
        command.mask |= kDirection | kSpeed | kExponent;
        command.values.direction = *direction;
        command.values.speed = 1.0f;
    }
    if (releaseAt) AddRelease(command, *releaseAt);
    Send(command);
}

void SetCommandImpl::SendStop(const CNetTag& character, std::int32_t motionState, std::int32_t action) {
    ZYN_COMMAND command = MotionCommand(character.Key(), motionState, action);
    command.mask |= kSetVelocity | kDirection;
    Send(command);
}

bool SetCommandImpl::SendMoveOrder(ObjectKey character, const MoveOrder& order) {
    const CNetTag* tag = FindCharacter(character);
    const std::optional<std::int32_t> action = tag != nullptr ? MoveActionOf(order.motionState) : std::nullopt;
    if (!action) return false;

    const DynamicParams& now = tag->record.currentParams;
    const Vec3 way =
        order.target ? *order.target - GetPositionByMode(now) : FacingVectorY(GetRotationByMode(now), 1.0f);

    ZYN_COMMAND command =
        MotionCommand(character, order.motionState, tag->record.IsHolding() ? action_id::kWalkHolding : *action);
    command.mask |= kDirectionX | kDirectionZ;
    command.values.direction = Normalized({way.x, 0.0f, way.z});
    AddRepeat(command);
    AddGait(command, order.gait);
    if (order.setVelocity) command.mask |= kSetVelocity;
    if (order.yaw) {
        command.mask |= kYaw;
        command.values.yaw = *order.yaw;
    }
    Send(command);
    return true;
}

bool SetCommandImpl::SendAiMode(AiMode mode, CNetTag& character, std::int32_t motionState) {
    const bool holding = character.record.IsHolding();
    ZYN_COMMAND command = MotionCommand(character.Key(), motionState, action_id::kThrow);
    switch (mode) {
        case AiMode::GrabNearest:
            if (holding) return RefuseWhileHolding();
            command.values.action = action_id::kGrabbing;
            if (const CNetTag* ball = FindBallInReach(character)) AddGrab(command, ball->Key());
            break;
        case AiMode::Absorb:
            if (holding) return RefuseWhileHolding();
            command.values.action = action_id::kGrabStart;
            NetTagMng::SetEffectTimer(character, ActionEffects::kDueNow);
            break;
        case AiMode::ThrowNow: return SendThrow(character, motionState, kReleaseNow);
        case AiMode::Throw:
            if (!holding) return RefuseEmptyHanded();
            command.mask |= kReleaseAt;
            command.values.releaseAt = throwPower;
            break;
        default: FatalStop("未対応のＡＩモード"); return false;
    }
    Send(command);
    return true;
}

bool SetCommandImpl::SendThrow(const CNetTag& character, std::int32_t motionState, float releaseAt) {
    if (!character.record.IsHolding()) return RefuseEmptyHanded();
    ZYN_COMMAND command = MotionCommand(character.Key(), motionState, action_id::kThrow);
    AddRelease(command, releaseAt);
    Send(command);
    return true;
}

void SetCommandImpl::SendShootCommand(ObjectKey ball, const CNetTag& holder) {
    if (const auto shot = BuildShootCommand(ball, holder.Key(), false)) Send(*shot);
}
