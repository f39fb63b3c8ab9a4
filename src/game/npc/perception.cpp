#include "game/npc/perception.h"

#include "core/util/debug.h"
#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "core/util/random.h"
#include "game/command/command_manager.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/step_time.h"
#include "physics/game/object_operations.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

constexpr float kFarAway = 100.0f;

/// The first character that the host creates.
constexpr std::int32_t kPartnerId = 2;
constexpr float kNearestThrow = 3.0f;

/// The stage's first object is its ground.
constexpr std::int32_t kGroundId = 1;

/// A ball nearer than this, or by chance up to twice this, is fetched only when it lies straight ahead.
constexpr float kBallReach = 6.0f;
constexpr float kStraightAhead = 0.3f;

std::optional<ObjectKey> Nearest(const std::vector<ObjectKey>& candidates, const CNetTag& own, const auto& counts) {
    std::optional<ObjectKey> nearest;
    float nearestDistance = 0.0f;
    for (const ObjectKey key : candidates) {
        const CNetTag* tag = FindNetTag(key);
        if (tag == nullptr) continue;
        const float distance =
            Length(GetPositionByMode(tag->record.currentParams) - GetPositionByMode(own.record.currentParams));
        if ((nearest && distance >= nearestDistance) || !counts(tag->record, distance)) continue;
        nearest = key;
        nearestDistance = distance;
    }
    return nearest;
}

std::optional<ObjectKey> NearestBall(const CNetTag& own, const std::vector<ObjectKey>& balls) {
    const DynamicParams& self = own.record.currentParams;
    const float reach = kBallReach + static_cast<float>(DrawOfThisStep()) * kBallReach / (kRandMax + 1);
    return Nearest(balls, own, [&](const NET_TAG& ball, float distance) {
        if (!ball.catchable) return false;
        const float heading = HeadingOf(ball.currentParams.posA - self.posA);
        return distance > reach || std::abs(TurnTowards(heading, self.rotA)) < kStraightAhead;
    });
}

std::vector<ObjectKey> KeysOf(const NetTagMng& tags, eIdKey kind, const auto& wanted) {
    std::vector<ObjectKey> keys;
    for (const CNetTag* tag : tags.Tags(kind)) {
        if (wanted(tag->Key().id)) keys.push_back(tag->Key());
    }
    return keys;
}

}  // namespace

Acquaintances MeetAcquaintances(const NetTagMng& tags, ObjectKey own) {
    return {.others = KeysOf(tags, ID_KEY_DOLL, [&](std::int32_t id) { return id != own.id; }),
            .partners = KeysOf(tags, ID_KEY_DOLL, [](std::int32_t id) { return id == kPartnerId; }),
            .balls = KeysOf(tags, ID_KEY_OBSTACLE, [](std::int32_t id) { return id > kGroundId; })};
}

SetCommandImpl* FindOrderSender() {
    const CWSeqImpl* sequence = GetWSeq();
    return sequence != nullptr ? &sequence->GetCommandManager().Sender() : nullptr;
}

float GroundDistance(const Vec3& a, const Vec3& b) {
    return Length({a.x - b.x, 0.0f, a.z - b.z});
}

float HeadingOf(const Vec3& direction) {
    return det::Atan2(direction.x, direction.z);
}

float TurnTowards(float heading, const Mat3& rotation) {
    return WrapAngleRad(heading - HeadingOf(FacingVectorY(rotation, 1.0f)));
}

Aim AimPoint(const Vec3& target, const Vec3& previous, const Vec3& own) {
    const Point2 from{previous.x, previous.z};
    const Point2 through{target.x, target.z};
    if (from == through) return {target};
    if (const auto meeting = SolveAim(from, through, {own.x, own.z})) return {{meeting->x, target.y, meeting->y}};
    return {own + Normalized(target - previous) * kFarAway, false};
}

std::optional<ObjectKey> FindTarget(ThinkMode mode, const CNetTag& own, const Acquaintances& known) {
    switch (mode) {
        case ThinkMode::Approach:
        case ThinkMode::Chase: return Nearest(known.others, own, [](const NET_TAG&, float) { return true; });
        case ThinkMode::FetchBall: return NearestBall(own, known.balls);
        case ThinkMode::CarryToPartner:
            return Nearest(known.partners, own,
                           [](const NET_TAG&, float distance) { return distance > kNearestThrow; });
        default: break;
    }
    if (mode == ThinkMode::GoToPoint || mode == ThinkMode::Turn || mode == ThinkMode::StartScript2 ||
        mode > ThinkMode::Stagger) {
        FatalStop("未定義のアクションモード(追加して下さい) iMode=%d", static_cast<int>(mode));
    }
    return std::nullopt;
}
