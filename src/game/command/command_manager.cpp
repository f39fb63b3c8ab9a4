#include "game/command/command_manager.h"

#include <algorithm>

#include "core/util/debug.h"
#include "game/camera/camera_mng.h"
#include "game/tags/net_tag.h"

namespace {

using namespace motion_state;

constexpr Gait kWalkGait{.speed = 1.5f, .turnRate = 0.105f, .sideSpeed = 0.65f, .exponent = 8.0f};
constexpr Gait kCarryGait{.speed = 1.5f, .turnRate = 0.075f, .sideSpeed = 0.5f, .exponent = 4.0f};
constexpr Gait kRunGait{.speed = 1.0f, .turnRate = 0.1f, .sideSpeed = 4.0f, .exponent = 2.0f};

// The shares of its run-up that a character keeps.
constexpr float kJumpMomentum = 0.6f;
constexpr float kKickMomentum = 0.5f;
constexpr float kRollSpeed = 4.0f;

// Motion progress.
constexpr float kPlayerThrowPower = 0.39f;
constexpr float kDropInLeap = 0.5f;
constexpr float kDropInRoll = 0.4f;

/// A double tap must fit into this.
constexpr float kChainSeconds = 0.5f;

Gait LeapGait(float forwardSpeed, float exponent) {
    return {.speed = 1.5f, .turnRate = 0.1f, .sideSpeed = forwardSpeed, .exponent = exponent};
}

CharacterStatus StatusOf(const CNetTag& tag) {
    return {.motionState = tag.record.motionState,
            .progress = tag.GetMotionProgress(),
            .holding = tag.record.IsHolding(),
            .onGround = tag.record.onGround};
}

Vec3 MoveDirectionOf(const CommandKeys& keys, const CNetTag& player) {
    const Vec3 at = player.GetPosition();
    const Vec3 move = CameraMng::GetKeyMoveDirection({at.x, -at.y, at.z}, keys.moveBits).move;
    return {move.x, 0.0f, move.z};
}

int HistoryLengthAt(float frameRate) {
    return static_cast<int>(std::min(float{CommandKeyMng::kMaxHistory}, frameRate * kChainSeconds));
}

}  // namespace

void CommandManager::SendAction(CNetTag* player, float dt, float frameRate, bool stepDue, float rate, float lag) {
    sender_.load = {rate, lag};
    if (player == nullptr) return;
    const CharacterStatus status = StatusOf(*player);
    chooser_.PassTime(status, dt);
    if (!stepDue) return;

    keys_.Update(HistoryLengthAt(frameRate));
    const CommandKeys keys = ReadCommandKeys(keys_);
    moveDirection_ = MoveDirectionOf(keys, *player);
    const bool underWay = status.motionState == kWalk || status.motionState == kRun;
    runUpSpeed_ = underWay ? Length(player->record.currentParams.linVel) : 0.0f;
    sender_.throwPower = kPlayerThrowPower;

    const MotionChoice choice = chooser_.Choose(keys, status, dt, rate);
    ExecAction(*player, choice.motionState, choice.cut);
}

bool CommandManager::ExecAction(CNetTag& player, std::int32_t motionState, bool cut) {
    const auto stride = [&](std::int32_t action, const Gait& gait) {
        sender_.SendActionCommand(player, {motionState, action, moveDirection_, gait, !cut});
    };
    const auto leap = [&](std::int32_t action, const Vec3& direction, const Gait& gait, float dropAt) {
        sender_.SendActionCommand(
            player,
            {.motionState = motionState, .action = action, .direction = direction, .gait = gait, .releaseAt = dropAt});
    };

    switch (motionState) {
        case kIdle:
        case kIdleHolding:
            sender_.SendMotion(player.Key(), motionState,
                               player.record.IsHolding() ? action_id::kStandHolding : action_id::kStand);
            break;
        case kWalk:
        case kClimb: stride(action_id::kWalk, kWalkGait); break;
        case kWalkHolding: stride(action_id::kWalkHolding, kCarryGait); break;
        case kRun: stride(action_id::kRun, kRunGait); break;
        case kCrouch:
            takeOffSpeed_ = runUpSpeed_;
            leap(action_id::kCrouch, {}, LeapGait(kJumpMomentum * takeOffSpeed_, 1.0f), kDropInLeap);
            break;
        case kJump:
            leap(action_id::kJump, {}, LeapGait(kJumpMomentum * takeOffSpeed_, 1.0f), kDropInLeap);
            runUpSpeed_ = takeOffSpeed_ = 0.0f;
            break;
        case kKick:
            leap(action_id::kKick, moveDirection_, LeapGait(kKickMomentum * runUpSpeed_, 4.0f), kDropInLeap);
            break;
        case kRoll: leap(action_id::kRoll, moveDirection_, LeapGait(kRollSpeed, 4.0f), kDropInRoll); break;
        case kGrabStart: return sender_.SendAiMode(AiMode::Absorb, player, kGrabStart);
        case kGrabbing: return sender_.SendAiMode(AiMode::GrabNearest, player, kGrabbing);
        case kThrowStart: return sender_.SendThrow(player, kThrowStart, sender_.throwPower);
        case kThrowRelease: return sender_.SendThrow(player, kThrowStart, SetCommandImpl::kReleaseNow);
        default:
            // The remaining states are entered by the character's own rules.
            if (motionState < kNone || motionState > kUndefined) FatalStop("未定義アクション");
    }
    return true;
}
