#include "game/command/ball_commands.h"

#include <algorithm>

#include "core/util/geometry.h"
#include "game/camera/wq_effect.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "physics/game/catching.h"
#include "physics/game/object_operations.h"
#include "physics/game/stage_access.h"

namespace {

constexpr float kThrowPower = 4.0f;
constexpr float kSpeedPerPower = 140.0f;
constexpr float kThrowEffectScale = 0.15f;

/// In a networked run, a throw that is cut short has power only from this progress on.
constexpr float kEarliestCutThrow = 0.5f;

constexpr float kPullShare = 0.75f;
constexpr float kPullDrive = 70.0f;

// A ball slower than the first is given the second at once, to get it rolling.
constexpr float kRestingSpeed = 2.0f;
constexpr float kStartingSpeed = 5.0f;

ZYN_COMMAND PushCommand(ObjectKey ball, const Vec3& direction, float speed) {
    return {.key = ball,
            .mask = command_bit::kDirection | command_bit::kSpeed,
            .values = {.direction = Normalized(direction), .speed = speed}};
}

bool ThrowsWithPower(const CNetTag& holder, bool atReleasePoint) {
    const std::int32_t state = holder.record.motionState;
    if (IsSinglePlayerRun()) {
        return state == motion_state::kThrowStart || state == motion_state::kIdleHolding ||
               state == motion_state::kWalkHolding;
    }
    return state == motion_state::kThrowStart && (atReleasePoint || holder.GetMotionProgress() >= kEarliestCutThrow);
}

void ShowThrow(const Vec3& position) {
    if (wqEffect* effects = FindStageEffects()) effects->Spawn(EffectKind::Throw, position, kThrowEffectScale, false);
}

Point2 OnGround(const Vec3& point) {
    return {point.x, point.z};
}

}  // namespace

std::optional<ZYN_COMMAND> BuildShootCommand(ObjectKey ball, ObjectKey holder, bool atReleasePoint) {
    const CNetTag* ballTag = ball.kind == ID_KEY_OBSTACLE ? FindNetTag(ball) : nullptr;
    if (ballTag == nullptr || !ballTag->record.catchable) return std::nullopt;

    const DynamicParams& ballNow = ballTag->record.currentParams;
    const CNetTag* holderTag = FindNetTag(holder);
    if (holderTag == nullptr) return PushCommand(ball, ballNow.linVel, kThrowPower * kSpeedPerPower);
    if (!ThrowsWithPower(*holderTag, atReleasePoint)) return PushCommand(ball, ballNow.linVel, 0.0f);

    ShowThrow(GetPositionByMode(ballNow));
    const Vec3 facing = -GetRotationByMode(holderTag->record.currentParams).Column(2);
    return PushCommand(ball, facing, kThrowPower * kSpeedPerPower);
}

// The ball is sent to the point straight ahead of the character that is as far from either. That point moves in with
// the ball, which so curves round to arrive from the front, where the hands are.
std::optional<ZYN_COMMAND> BuildKickCommand(const CNetTag& character, const CNetTag& ball) {
    if (character.record.IsHolding() || !ball.record.catchable) return std::nullopt;
    const Vec3& own = GetPositionByMode(character.record.currentParams);
    const Vec3 ahead = own + FacingVectorY(GetRotationByMode(character.record.currentParams), 1.0f);
    const Vec3& from = GetPositionByMode(ball.record.currentParams);

    Vec3 to = GetHandsPosition(character);
    float squareness = 1.0f;
    if (const auto aim = SolveAim(OnGround(own), OnGround(ahead), OnGround(from), &squareness)) {
        to = {aim->x, to.y, aim->y};
    }

    const float strength = (squareness + 1.0f) * 0.5f * kPullShare;
    if (ball.GetMaxSpeed() >= kRestingSpeed) {
        return PushCommand(ball.Key(), to - from, strength * kPullDrive / std::max(1.0f, Length(own - from)));
    }
    ZYN_COMMAND start = PushCommand(ball.Key(), to - from, strength * kStartingSpeed);
    start.mask |= command_bit::kSetVelocity;
    return start;
}

Vec3 GetHandsPosition(const CNetTag& character) {
    const ObjectElement* object = character.GetObject();
    return object != nullptr ? ComputeCatchCenter(*object, false) : GetPositionByMode(character.record.currentParams);
}
